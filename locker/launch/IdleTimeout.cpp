#include "locker/launch/IdleTimeout.h"

namespace locker {
namespace {

constexpr int kStartPeriodMs = 60000;

}  // namespace

platform::Timer& idleTimeout() {
  static platform::Timer timer;
  return timer;
}

void resetIdleTimeout() {
  platform::Timer& timer = idleTimeout();
  timer.SetMode(platform::Timer::kModeOff);
  timer.SetPeriod(kStartPeriodMs);
  timer.Action = nullptr;
}

}  // namespace locker
