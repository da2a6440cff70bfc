#pragma once

#include <QTimer>

#include <deque>
#include <functional>
#include <string>

namespace settingstest {

// A script for a running program (App::run): each step waits until its
// condition holds, then acts from an event loop of its own, so a step may act
// while an earlier one waits in a modal window. A script not finished in time
// ends the run as a session end does.
class Steps {
 public:
  explicit Steps(int limitMs = 30000);
  Steps(const Steps&) = delete;
  Steps& operator=(const Steps&) = delete;

  Steps& then(std::string what, std::function<bool()> ready, std::function<void()> act);
  void start();
  bool finished() const { return steps_.empty() && stuckAt_.empty(); }
  const std::string& stuckAt() const { return stuckAt_; }

 private:
  struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> act;
  };
  void tick();
  void giveUp();

  std::deque<Step> steps_;
  QTimer poll_;
  QTimer limit_;
  std::string stuckAt_;
};

}  // namespace settingstest
