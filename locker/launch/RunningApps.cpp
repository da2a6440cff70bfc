#include "locker/launch/RunningApps.h"

#include "locker/launch/NameMatch.h"

#include <algorithm>

namespace locker {

std::vector<platform::ProcessInfo> runningApplications() {
  std::vector<platform::ProcessInfo> running = platform::ProcessInfo::runningApplications();
  std::erase_if(running, [](const platform::ProcessInfo& process) { return !process.IsRunning(); });
  return running;
}

bool isRunning(const std::vector<platform::ProcessInfo>& running, const std::string& name) {
  return std::any_of(running.begin(), running.end(), [&](const platform::ProcessInfo& process) {
    return sameName(process.Name(), name);
  });
}

}  // namespace locker
