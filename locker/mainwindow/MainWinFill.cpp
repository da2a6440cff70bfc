// Filling the main window from the application object's settings.
#include "locker/core/FlagScope.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/PasswordPrompt.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditField.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/StatusItem.h"

namespace locker {
namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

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
  LockerProgram& app = LockerProgram::current();
  const FlagScope filling(app.fillingMainWindow, app.fillingMainWindow);
  // Without a status menu the window could not be brought back once closed.
  if (!platform::StatusItem::available()) SetCloseButton(false);
  fillLogFromSettings();
  for (const std::unique_ptr<MainWinTab>& tab : tabsByPage_) {
    if (tab) tab->fillFromSettings();
  }
  fillSwitches();
}

void MainWin::fillSwitches() {
  LockerProgram& app = LockerProgram::current();
  const FlagScope filling(app.fillingMainWindow, app.fillingMainWindow);
  fillLogSwitches();
  for (const std::unique_ptr<MainWinTab>& tab : tabsByPage_) {
    if (tab) tab->fillSwitches();
  }
}

void MainWin::fillLogFromSettings() {
  const LockerSettings& held = LockerProgram::current().settings().value();
  mailOnBox->SetValue(held.mailOn);
  mailOnLockBox->SetValue(held.mailOnLock);
  mailOnUnlockBox->SetValue(held.mailOnUnlock);
  mailOnQuitBox->SetValue(held.mailOnQuit);
  smtpServerField->SetText(fromStd(held.smtpServer));
  portField->SetText(QString::number(held.smtpPort));
  recipientsField->SetText(fromStd(held.mailRecipients));
  authenticateBox->SetValue(held.smtpLogin);
  smtpUserField->SetText(fromStd(held.smtpUser));
  smtpPasswordField->SetText(fromStd(held.smtpPassword));
}

void MainWin::fillLogSwitches() {
  const LockerSettings& held = LockerProgram::current().settings().value();
  enableLogBox->SetValue(held.logOn);
  mailGroup->SetEnabled(held.logOn);
}

// The first run: nothing is protected until a password is set, so the
// new-password window comes up over the filled window at once.
void MainWin::askForFirstPassword() {
  LockerProgram& app = LockerProgram::current();
  if (!app.settings().value().password.empty()) {
    app.firstRun = false;
    return;
  }
  app.firstRun = true;
  platform::MsgBox(QStringLiteral("You must set a new password before you continue."));
  if (!app.mainWindowHidden && !Visible()) Show();
  PasswordPrompt::purpose.changePassword = true;
  app.showNewPasswordWindow();
}

}  // namespace locker
