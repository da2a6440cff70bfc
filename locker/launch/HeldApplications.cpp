#include "locker/launch/HeldApplications.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>

namespace locker {
namespace {

std::terminate_handler previousTerminate = nullptr;

void endHeldOnTheWayOut() { HeldApplications::shared().end(); }

[[noreturn]] void endHeldThenTerminate() {
  endHeldOnTheWayOut();
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

// Once, with the first hold: the program may end without its event loop
// returning (Qt exits when its X connection breaks) or by an exception.
void endHeldWhenTheProgramEnds() {
  static const bool installed = [] {
    std::atexit(endHeldOnTheWayOut);
    previousTerminate = std::set_terminate(endHeldThenTerminate);
    return true;
  }();
  (void)installed;
}

}  // namespace

HeldApplications& HeldApplications::shared() {
  static HeldApplications held;
  return held;
}

bool HeldApplications::hold(const platform::ProcessInfo& process) {
  if (process.isNull()) return false;
  endHeldWhenTheProgramEnds();
  if (process.StopProcess() != 0) return false;
  if (!holds(process)) held_.push_back(process);
  return true;
}

bool HeldApplications::holds(const platform::ProcessInfo& process) const {
  return std::find(held_.begin(), held_.end(), process) != held_.end();
}

std::vector<platform::ProcessInfo> HeldApplications::release() {
  std::vector<platform::ProcessInfo> resumed;
  for (platform::ProcessInfo& process : std::exchange(held_, {})) {
    if (process.ContinueProcess() == 0) resumed.push_back(std::move(process));
  }
  return resumed;
}

std::vector<platform::ProcessInfo> HeldApplications::end() {
  std::vector<platform::ProcessInfo> ended;
  for (platform::ProcessInfo& process : std::exchange(held_, {})) {
    if (process.KillProcess() == 0) ended.push_back(std::move(process));
  }
  return ended;
}

void HeldApplications::forget(const platform::ProcessInfo& process) { std::erase(held_, process); }

}  // namespace locker
