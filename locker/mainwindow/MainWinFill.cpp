// Filling the main window from the application object's settings.
#include "locker/core/FlagScope.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/PasswordPrompt.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StatusItem.h"

namespace locker {
// Filled before the message: a session that ends while it is up mails the
// closing log with what the Log tab holds, and empty controls would stop it.
void MainWin::doOpen() {
  fillFromSettings();
  if (!platform::StatusItem::available()) {
    platform::MsgBox(
        QStringLiteral("Vorsel cannot load menubar control because Cocoa is not loaded."));
  }
  askForFirstPassword();
}

void MainWin::fillFromSettings() {
  const FlagScope filling = fillingScope();
  // Without a status menu the window could not be brought back once closed.
  if (!platform::StatusItem::available()) SetCloseButton(false);
  for (const std::unique_ptr<MainWinTab>& tab : tabsByPage_) {
    if (tab) tab->fillFromSettings();
  }
  fillSwitches();
}

void MainWin::fillSwitches() {
  const FlagScope filling = fillingScope();
  for (const std::unique_ptr<MainWinTab>& tab : tabsByPage_) {
    if (tab) tab->fillSwitches();
  }
}

// The first run: nothing is protected until a password is set, so the
// new-password window comes up over the filled window at once.
void MainWin::askForFirstPassword() {
  LockerProgram& app = LockerProgram::current();
  if (!app.settings().value().password.empty()) {
    app.setFirstRun(false);
    return;
  }
  app.setFirstRun(true);
  platform::MsgBox(QStringLiteral("You must set a new password before you continue."));
  if (!app.mainWindowHidden() && !Visible()) Show();
  PasswordPrompt::purpose.changePassword = true;
  app.showNewPasswordWindow();
}

}  // namespace locker
