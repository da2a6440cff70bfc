#include "platform/core/Timer.h"

#include <QTimer>

#include <algorithm>

namespace platform {

Timer::Timer() : timer_(std::make_unique<QTimer>()) {
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { fire(); });
}

Timer::~Timer() {
  *alive_ = false;
  timer_->disconnect();
  timer_->stop();
  // A handler may destroy its own timer; the QTimer is still delivering then.
  if (inAction_) timer_.release()->deleteLater();
}

void Timer::SetMode(int mode) {
  if (mode != kModeSingle && mode != kModeMultiple) mode = kModeOff;
  if (mode == mode_) return;
  mode_ = mode;
  if (mode_ == kModeOff) {
    timer_->stop();
  } else {
    start();
  }
}

void Timer::SetPeriod(int milliseconds) {
  period_ = milliseconds;
  if (mode_ != kModeOff) start();
}

void Timer::Reset() {
  if (mode_ != kModeOff) start();
}

int Timer::RemainingMs() const { return mode_ == kModeOff ? -1 : timer_->remainingTime(); }

void Timer::fireNow() {
  if (mode_ == kModeSingle) timer_->stop();
  fire();
}

void Timer::start() {
  timer_->setSingleShot(mode_ == kModeSingle);
  timer_->start(std::max(1, period_));
}

void Timer::fire() {
  if (mode_ == kModeSingle) mode_ = kModeOff;
  // Action may destroy this timer; `alive` tells whether it is still there.
  const std::shared_ptr<bool> alive = alive_;
  const bool outer = inAction_;
  inAction_ = true;
  Action();
  if (*alive) inAction_ = outer;
}

}  // namespace platform
