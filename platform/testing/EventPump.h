#pragma once

#include <functional>

namespace platform::testing {

// Runs the event loop's work (timers, posted calls, window events) for `ms`
// milliseconds. Outside any event loop it also deletes the windows closed so far.
void pumpEvents(int ms);

// Runs events until `done` holds or `timeoutMs` has passed; returns done().
bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);

}  // namespace platform::testing
