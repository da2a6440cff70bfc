#include "locker/core/PasswordTries.h"

#include "locker/core/KeptTries.h"

#include <algorithm>
#include <optional>

namespace locker {

std::chrono::milliseconds PasswordTries::waitLeft() const {
  const TimePoint at = now();
  if (at >= nextTry_) return std::chrono::milliseconds::zero();
  return std::chrono::ceil<std::chrono::milliseconds>(nextTry_ - at);
}

std::chrono::seconds PasswordTries::waitAfter(int wrong) {
  if (wrong < kFreeTries) return std::chrono::seconds::zero();
  // Doubling stops at the cap long before the shift could overflow.
  const int doublings = std::min(wrong - kFreeTries, 5);
  return std::min(kFirstWait * (1 << doublings), kLongestWait);
}

void PasswordTries::recordWrong() {
  ++wrongInARow_;
  if (wrongInARow_ >= kFreeTries) nextTry_ = now() + waitAfter(wrongInARow_);
  keep();
}

void PasswordTries::recordRight() {
  wrongInARow_ = 0;
  nextTry_ = {};
  keep();
}

void PasswordTries::keepIn(std::string path) {
  keptIn_ = std::move(path);
  const std::optional<KeptTries> kept = readKeptTries(keptIn_);
  if (!kept) return;
  wrongInARow_ = kept->wrongInARow;
  const std::chrono::seconds wait = waitAfter(wrongInARow_);
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(kept->lastWrong + wait -
                                                                 std::chrono::system_clock::now());
  // A last try in the future (a clock set back, a file made up) waits no
  // longer than the try itself earned.
  nextTry_ =
      now() + std::clamp<std::chrono::milliseconds>(left, std::chrono::milliseconds::zero(), wait);
}

// A file that cannot be written leaves the count to this run alone.
void PasswordTries::keep() const {
  if (keptIn_.empty()) return;
  writeKeptTries(keptIn_, {wrongInARow_, std::chrono::system_clock::now()});
}

}  // namespace locker
