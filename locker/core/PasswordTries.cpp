#include "locker/core/PasswordTries.h"

#include <algorithm>

namespace locker {

std::chrono::milliseconds PasswordTries::waitLeft() const {
  const TimePoint at = now();
  if (at >= nextTry_) return std::chrono::milliseconds::zero();
  return std::chrono::ceil<std::chrono::milliseconds>(nextTry_ - at);
}

void PasswordTries::recordWrong() {
  ++wrongInARow_;
  if (wrongInARow_ < kFreeTries) return;
  // Doubling stops at the cap long before the shift could overflow.
  const int doublings = std::min(wrongInARow_ - kFreeTries, 5);
  const std::chrono::seconds wait = std::min(kFirstWait * (1 << doublings), kLongestWait);
  nextTry_ = now() + wait;
}

void PasswordTries::recordRight() {
  wrongInARow_ = 0;
  nextTry_ = {};
}

}  // namespace locker
