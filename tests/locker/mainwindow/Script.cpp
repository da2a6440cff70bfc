#include "Script.h"

#include "locker/mainwindow/ChangePassWin.h"
#include "locker/mainwindow/EnterPasswin.h"
#include "platform/testing/EventPump.h"

namespace mainwintest {

Script::Script() {
  poll_.setInterval(5);
  QObject::connect(&poll_, &QTimer::timeout, [this] { tick(); });
  limit_.setSingleShot(true);
  QObject::connect(&limit_, &QTimer::timeout, [this] { giveUp(); });
}

Script& Script::then(std::string what, std::function<bool()> ready, std::function<void()> act) {
  steps_.push_back({std::move(what), std::move(ready), std::move(act)});
  return *this;
}

bool Script::run(const std::function<void()>& trigger, int limitMs) {
  limit_.setInterval(limitMs);
  poll_.start();
  limit_.start();
  trigger();
  platform::testing::pumpUntil([this] { return steps_.empty(); }, limitMs);
  poll_.stop();
  limit_.stop();
  return stuckAt_.empty() && steps_.empty();
}

void Script::tick() {
  if (steps_.empty() || !steps_.front().ready()) return;
  // Taken off and run from its own call, not from this timer's: the action
  // may wait in a modal loop, where this timer takes the next steps.
  Step step = std::move(steps_.front());
  steps_.pop_front();
  QTimer::singleShot(0, &poll_, std::move(step.act));
}

void Script::giveUp() {
  stuckAt_ = steps_.empty() ? std::string("(finished)") : steps_.front().what;
  steps_.clear();
  locker::EnterPasswin::closeIfOpen();
  locker::ChangePassWin::closeIfOpen();
}

}  // namespace mainwintest
