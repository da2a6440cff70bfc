#include "tests/locker/support/Steps.h"

#include "locker/app/App.h"

namespace lockertest {

void endLockerSession() { locker::App::instance().endSession(); }

Steps::Steps(int limitMs, std::function<void()> onGiveUp) : onGiveUp_(std::move(onGiveUp)) {
  poll_.setInterval(5);
  QObject::connect(&poll_, &QTimer::timeout, [this] { tick(); });
  limit_.setSingleShot(true);
  limit_.setInterval(limitMs);
  QObject::connect(&limit_, &QTimer::timeout, [this] { giveUp(); });
}

Steps::~Steps() = default;

Steps& Steps::then(std::string what, std::function<bool()> ready, std::function<void()> act) {
  steps_.push_back({std::move(what), std::move(ready), std::move(act)});
  return *this;
}

void Steps::start() {
  poll_.start();
  limit_.start();
}

void Steps::stop() {
  poll_.stop();
  limit_.stop();
}

void Steps::tick() {
  if (steps_.empty()) {
    stop();
    return;
  }
  if (!steps_.front().ready()) return;
  // Taken off before it acts, and acting from a call of its own: the action
  // may run a modal loop, inside which this timer must go on taking steps
  // (Qt never fires a timer again while its own timeout is being handled).
  // An action still pending when the script goes is dropped with it.
  Step step = std::move(steps_.front());
  steps_.pop_front();
  QTimer::singleShot(0, &poll_, std::move(step.act));
}

void Steps::giveUp() {
  poll_.stop();
  stuckAt_ = steps_.empty() ? std::string("(finished)") : steps_.front().what;
  steps_.clear();
  onGiveUp_();
}

}  // namespace lockertest
