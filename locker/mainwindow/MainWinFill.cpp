// Filling the main window from the application object's settings.
#include "locker/core/FlagScope.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/PasswordPrompt.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/StatusItem.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditField.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StaticText.h"

namespace locker {
namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// One row per name of a list string (each name ends with a TAB); the text after
// the last TAB is no row. Rows shown before go, so filling twice never doubles.
void fillAppList(platform::ListBox& list, const std::string& appList) {
  list.DeleteAllRows();
  const QStringList pieces = fromStd(appList).split(QLatin1Char('\t'));
  for (qsizetype i = 0; i + 1 < pieces.size(); ++i) list.AddRow(pieces[i]);
}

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
  const bool statusMenu = platform::StatusItem::available();
  if (!statusMenu) SetCloseButton(false);
  PBSetPass->SetEnabled(true);
  startAtLoginBox->SetEnabled(true);
  protectBox->SetEnabled(true);
  idleLockBox->SetEnabled(true);
  hideAtLaunchBox->SetEnabled(statusMenu);

  fillAppList(*BlockList, app.settings.lockList);
  fillAppList(*IgnoreList, app.settings.ignoreList);
  fillSwitches();

  sendlogbox->SetValue(app.settings.mailOn);
  locklogbox->SetValue(app.settings.mailOnLock);
  unlocklogbox->SetValue(app.settings.mailOnUnlock);
  quitlogbox->SetValue(app.settings.mailOnQuit);
  smtpFld->SetText(fromStd(app.settings.smtpServer));
  PortFld->SetText(QString::number(app.settings.smtpPort));
  ToAddressfld->SetText(fromStd(app.settings.mailRecipients));
  authenticateBox->SetValue(app.settings.smtpLogin);
  usernameFld->SetText(fromStd(app.settings.smtpUser));
  passwordFld->SetText(fromStd(app.settings.smtpPassword));
}

void MainWin::fillSwitches() {
  LockerProgram& app = LockerProgram::current();
  const FlagScope filling(app.fillingMainWindow, app.fillingMainWindow);

  VersionText->SetText(QStringLiteral("Version: %1.%2.%3")
                           .arg(app.MajorVersion())
                           .arg(app.MinorVersion())
                           .arg(app.BugVersion()));
  startAtLoginBox->SetValue(app.settings.startAtLogin);
  lockAllBox->SetValue(app.settings.lockAll);
  byLaunchBox->SetEnabled(!app.settings.lockAll);
  disableLocksBox->SetValue(app.locksDisabled);
  protectBox->SetValue(app.settings.protectLocker);
  hideAtLaunchBox->SetValue(app.settings.hideAtLaunch == 1);
  enableLogBox->SetValue(app.settings.logOn);
  SendGroup->SetEnabled(app.settings.logOn);
  idleLockBox->SetValue(app.settings.idleTimeoutOn);
  timeoutSlider->SetEnabled(app.settings.idleTimeoutOn);
  // Off, the slider rests at its lowest value.
  timeoutSlider->SetValue(app.settings.idleTimeoutOn ? app.settings.idleTimeoutMinutes : 0);
}

// The first run: nothing is protected until a password is set, so the
// new-password window comes up over the filled window at once.
void MainWin::askForFirstPassword() {
  LockerProgram& app = LockerProgram::current();
  if (!app.settings.password.empty()) {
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
