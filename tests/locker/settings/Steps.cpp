#include "Steps.h"

#include "locker/core/App.h"

namespace settingstest {

Steps::Steps(int limitMs) {
  poll_.setInterval(5);
  QObject::connect(&poll_, &QTimer::timeout, [this] { tick(); });
  limit_.setSingleShot(true);
  limit_.setInterval(limitMs);
  QObject::connect(&limit_, &QTimer::timeout, [this] { giveUp(); });
}

Steps& Steps::then(std::string what, std::function<bool()> ready, std::function<void()> act) {
  steps_.push_back({std::move(what), std::move(ready), std::move(act)});
  return *this;
}

void Steps::start() {
  poll_.start();
  limit_.start();
}

void Steps::tick() {
  if (steps_.empty()) {
    poll_.stop();
    limit_.stop();
    return;
  }
  if (!steps_.front().ready()) return;
  Step step = std::move(steps_.front());
  steps_.pop_front();
  QTimer::singleShot(0, std::move(step.act));
}

void Steps::giveUp() {
  poll_.stop();
  stuckAt_ = steps_.empty() ? std::string("(finished)") : steps_.front().what;
  steps_.clear();
  locker::App::instance().endSession();
}

}  // namespace settingstest
