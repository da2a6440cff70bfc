#pragma once

#include <functional>

namespace platform {

// Runs `handler` on the main thread when the process receives SIGTERM, SIGINT
// or SIGHUP (a session ending, a test harness stopping the program). Install once,
// after the application object exists.
void onTerminationSignal(std::function<void()> handler);

}  // namespace platform
