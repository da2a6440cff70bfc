#pragma once

#include <chrono>
#include <functional>

namespace test_support {

// Runs body in a child process and waits at most limit for it. True when body
// returned in time and its checks held (it returns true); a body that hangs
// is killed, so a test of something that must not block never hangs the run.
bool finishesWithin(std::chrono::milliseconds limit, const std::function<bool()>& body);

}  // namespace test_support
