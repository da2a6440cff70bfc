#pragma once

#include "platform/system/AppEvents.h"

#include <vector>

namespace apps_test {

// Keeps every event it hears, as the program's subclass would handle them.
class RecordingEvents : public platform::AppEvents {
 public:
  std::vector<platform::ProcessInfo> launched, terminated, switched;

  int launchesOf(pid_t pid) const { return count(launched, pid); }
  int endsOf(pid_t pid) const { return count(terminated, pid); }
  const platform::ProcessInfo* launchOf(pid_t pid) const {
    for (const platform::ProcessInfo& process : launched) {
      if (process.pid() == pid) return &process;
    }
    return nullptr;
  }

 protected:
  void ApplicationLaunched(const platform::ProcessInfo& process) override {
    launched.push_back(process);
  }
  void ApplicationTerminated(const platform::ProcessInfo& process) override {
    terminated.push_back(process);
  }
  void ApplicationSwitched(const platform::ProcessInfo& process) override {
    switched.push_back(process);
  }

 private:
  static int count(const std::vector<platform::ProcessInfo>& events, pid_t pid) {
    int n = 0;
    for (const platform::ProcessInfo& process : events) n += process.pid() == pid;
    return n;
  }
};

}  // namespace apps_test
