#include "tests/locker/support/PromptInput.h"

#include "locker/mainwindow/PasswordPrompt.h"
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
}

}  // namespace lockertest
