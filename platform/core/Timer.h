#pragma once

#include "platform/core/Event.h"

#include <memory>

class QTimer;

namespace platform {

// The class library's timer. Mode 0 is off, 1 single-shot, 2 repeating. A
// single-shot timer reads Mode 0 once it has fired, before its Action runs.
// Made and used on the main thread; a new timer is off with a period of 1000 ms.
class Timer {
 public:
  static constexpr int kModeOff = 0;
  static constexpr int kModeSingle = 1;
  static constexpr int kModeMultiple = 2;

  Timer();
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int Mode() const { return mode_; }
  // Turning the timer on from off, or to the other running mode, starts its
  // period from its full length; setting the mode it already has changes
  // nothing; 0 stops it. Values outside 0..2 count as 0.
  void SetMode(int mode);

  // Milliseconds between firings. A running timer starts the new period from its
  // full length. Periods below 1 ms run as 1 ms.
  int Period() const { return period_; }
  void SetPeriod(int milliseconds);

  // Starts the current period again from its full length; the mode stays. Does
  // nothing to a timer that is off.
  void Reset();

  // Raised on the main thread each time the timer fires.
  Event<void()> Action;

  // Milliseconds until the timer fires next, -1 while it is off.
  int RemainingMs() const;

  // Fires the timer now as if its period had run out (single-shot turns off
  // first); the test seam for code that waits on long periods.
  void fireNow();

 private:
  void start();
  void fire();

  std::unique_ptr<QTimer> timer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int mode_ = kModeOff;
  int period_ = 1000;
  bool inAction_ = false;
};

}  // namespace platform
