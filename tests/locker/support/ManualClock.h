#pragma once

#include "locker/core/PasswordTries.h"

#include <chrono>

namespace lockertest {

// A clock for the password tries' waits that moves only when the test moves
// it; installed on construction, the steady clock back on destruction.
class ManualClock {
 public:
  explicit ManualClock(locker::PasswordTries& tries) : tries_(tries) {
    tries_.setClock([this] { return at_; });
  }
  ~ManualClock() {
    tries_.setClock([] { return std::chrono::steady_clock::now(); });
  }
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  void advance(std::chrono::milliseconds by) { at_ += by; }

 private:
  locker::PasswordTries& tries_;
  locker::PasswordTries::TimePoint at_ = std::chrono::steady_clock::now();
};

}  // namespace lockertest
