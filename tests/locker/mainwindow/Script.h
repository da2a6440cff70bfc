#pragma once

#include "tests/locker/support/Steps.h"

#include <functional>
#include <string>

namespace mainwintest {

// A test's script for windows that wait in modal loops: each step waits until
// its condition holds, then acts, from whatever event loop runs. A script that
// does not finish in time closes the password windows so the test can go on.
class Script {
 public:
  Script();

  Script& then(std::string what, std::function<bool()> ready, std::function<void()> act);
  // Starts the steps, runs `trigger` (which may wait in a modal loop that the
  // steps answer), then waits for the remaining steps. True when all ran.
  bool run(const std::function<void()>& trigger, int limitMs = 20000);
  // What the script was waiting for when it gave up.
  const std::string& stuckAt() const { return steps_.stuckAt(); }

 private:
  lockertest::Steps steps_;
};

}  // namespace mainwintest
