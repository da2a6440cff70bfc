#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace guardtest {

// A program the test starts, as a user would start an application: a child of
// the test process with its output discarded. It is killed and reaped when the
// object goes.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& argv);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool started() const { return pid_ > 0; }
  // Not yet ended; an ended child is reaped here.
  bool running();
  // Stopped (SIGSTOP), not ended.
  bool stopped() const;
  // Runs the event loop until the child has ended or the time is up.
  bool waitForExit(int timeoutMs = 5000);
  // Ends it at once (SIGKILL) and reaps it.
  void kill();

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
};

}  // namespace guardtest
