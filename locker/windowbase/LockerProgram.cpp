#include "locker/windowbase/LockerProgram.h"

#include "locker/mail/LogSMTPSocket.h"
#include "platform/core/Errors.h"
#include "platform/core/Guarded.h"
#include "platform/ui/WidgetApplication.h"

#include <QPointer>

namespace locker {
namespace {

LockerProgram* program = nullptr;

}  // namespace

LockerProgram::LockerProgram(int& argc, char** argv, platform::VersionInfo version)
    : platform::Application(argc, argv, std::move(version), platform::widgetApplication) {
  program = this;
}

LockerProgram::~LockerProgram() {
  if (program == this) program = nullptr;
}

LockerProgram& LockerProgram::current() {
  if (program == nullptr) throw platform::NilObjectException();
  return *program;
}

bool LockerProgram::passwordMatches(const std::string& typed) {
  return passwordCheck_.matches(settings_.value().password, typed);
}

bool LockerProgram::checkPassword(const std::string& typed, QObject* receiver,
                                  std::function<void(bool matches)> answer) {
  return passwordCheck_.matchesLater(
      settings_.value().password, typed,
      [this, receiver = QPointer<QObject>(receiver), answer = std::move(answer)](bool matches) {
        if (!matches) passwordTries_.recordWrong();
        if (receiver) platform::guarded([&] { answer(matches); });
      });
}

void LockerProgram::setPassword(const std::string& newPassword) {
  if (!fieldTextAllowed(newPassword)) throw FieldTextError();
  const std::string hash = PasswordCheck::hashFor(newPassword);
  settings_.edit([&hash](LockerSettings& s) { s.password = hash; });
}

bool LockerProgram::FileQuit_Action() {
  quitWithPassword();
  // The command ends here: the quit happens only through the password prompt.
  return true;
}

void appendLog(LockerProgram& program, const LogEntry& entry) {
  if (program.settings().value().logOn) program.eventLog().append(entry);
}

}  // namespace locker
