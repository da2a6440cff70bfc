#include "Script.h"

#include "locker/mainwindow/NewPasswordWindow.h"
#include "locker/mainwindow/PasswordPrompt.h"
#include "platform/testing/EventPump.h"

namespace mainwintest {

Script::Script()
    : steps_(0, [] {
        locker::PasswordPrompt::closeIfOpen();
        locker::NewPasswordWindow::closeIfOpen();
      }) {}

Script& Script::then(std::string what, std::function<bool()> ready, std::function<void()> act) {
  steps_.then(std::move(what), std::move(ready), std::move(act));
  return *this;
}

bool Script::run(const std::function<void()>& trigger, int limitMs) {
  steps_.setLimit(limitMs);
  steps_.start();
  trigger();
  platform::testing::pumpUntil([this] { return steps_.empty(); }, limitMs);
  steps_.stop();
  return steps_.finished();
}

}  // namespace mainwintest
