#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace guardtest {

// An Xvfb of the test's own on the first free display, stopped when it goes.
class XServer {
 public:
  // `screen` as Xvfb's -screen 0 takes it; `log` receives its output.
  XServer(const std::string& screen, const std::string& log);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool running() const { return !display_.empty(); }
  // Why it does not run, when it does not.
  const std::string& failure() const { return failure_; }
  // ":N"
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string failure_;
};

}  // namespace guardtest
