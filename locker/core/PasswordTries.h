#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace locker {

// Wrong passwords in a row, counted alike on the block screen and in every
// password prompt (one password, so one guesser's tries), and the wait they
// earn: the first five cost nothing, then each further try waits twice as
// long as the one before, from one second up to thirty. The right password
// clears both. Kept in a file (keepIn), they outlive the program: a new start
// waits as the last run would have.
class PasswordTries {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Clock = std::function<TimePoint()>;

  static constexpr int kFreeTries = 5;
  static constexpr std::chrono::seconds kFirstWait{1};
  static constexpr std::chrono::seconds kLongestWait{30};

  // The clock the waits run on; tests set one they move by hand.
  void setClock(Clock clock) { clock_ = std::move(clock); }
  TimePoint now() const { return clock_(); }

  // How long the next try must still wait; zero when it may go ahead.
  std::chrono::milliseconds waitLeft() const;

  void recordWrong();
  void recordRight();
  int wrongInARow() const { return wrongInARow_; }

  // From now on keeps the count and the time of the last wrong try in the
  // file at `path`, and takes up what a previous run kept there. Whatever the
  // file says, no wait is longer than the longest.
  void keepIn(std::string path);

 private:
  // The wait that `wrong` wrong tries in a row earn.
  static std::chrono::seconds waitAfter(int wrong);
  void keep() const;

  Clock clock_ = [] { return std::chrono::steady_clock::now(); };
  int wrongInARow_ = 0;
  TimePoint nextTry_{};
  std::string keptIn_;
};

}  // namespace locker
