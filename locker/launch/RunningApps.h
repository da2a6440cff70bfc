#pragma once

#include "platform/system/ProcessInfo.h"

#include <string>
#include <vector>

namespace locker {

// The process scans of the guard: the current user's applications that run
// now, oldest first. A process that has ended but is not yet reaped is left
// out, so a kill never goes to a corpse in place of the living copy.
std::vector<platform::ProcessInfo> runningApplications();

// Whether an application of this name (ignoring letter case) runs now.
bool isRunning(const std::vector<platform::ProcessInfo>& running, const std::string& name);

}  // namespace locker
