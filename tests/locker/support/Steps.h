#pragma once

#include <QTimer>

#include <deque>
#include <functional>
#include <string>

namespace lockertest {

// Ends the running program as a session end does.
void endLockerSession();

// A test's script for a running program: each step waits until its condition
// holds, then acts. Steps are taken from whatever event loop runs, so a step
// may act on a modal window that an earlier step's action is still waiting in.
// A script not finished within its time limit drops its steps and calls
// `onGiveUp`, by default ending the run.
class Steps {
 public:
  explicit Steps(int limitMs = 30000, std::function<void()> onGiveUp = endLockerSession);
  ~Steps();
  Steps(const Steps&) = delete;
  Steps& operator=(const Steps&) = delete;

  Steps& then(std::string what, std::function<bool()> ready, std::function<void()> act);
  void setLimit(int limitMs) { limit_.setInterval(limitMs); }
  void start();
  void stop();
  // No step left to take, whether taken or dropped.
  bool empty() const { return steps_.empty(); }
  bool finished() const { return steps_.empty() && stuckAt_.empty(); }
  // What the script was waiting for when it gave up; empty when it finished.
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
  std::function<void()> onGiveUp_;
  std::string stuckAt_;
};

}  // namespace lockertest
