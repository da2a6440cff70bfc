#include "tests/locker/support/PromptInput.h"

#include "locker/mainwindow/PasswordPrompt.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/testing/EventPump.h"
#include "platform/ui/EditField.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace lockertest {

void enterInPrompt(const QString& typed) {
  locker::PasswordPrompt& prompt = locker::PasswordPrompt::instance();
  prompt.passwordField->SetText(typed);
  QPointer<QLineEdit> line = prompt.passwordField->findChild<QLineEdit*>();
  if (line) QTest::keyClick(line, Qt::Key_Return);
  awaitPasswordCheck();
}

void awaitPasswordCheck() {
  // Patient: an Argon2id check on a loaded machine takes up to half a second.
  platform::testing::pumpUntil([] { return !locker::LockerProgram::current().checkingPassword(); },
                               10000);
}

}  // namespace lockertest
