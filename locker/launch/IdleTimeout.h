#pragma once

#include "platform/core/Timer.h"

namespace locker {

// The idle time-out: off until an unlock starts it single-shot, restarted by
// the user's activity; when it runs out (its Action, which the launch guard
// binds) the applications let through are locked again. Its period is the
// chosen minutes. One per program.
platform::Timer& idleTimeout();

// The time-out as at start-up: off, 60000 ms, no Action bound.
void resetIdleTimeout();

}  // namespace locker
