// Filling the main window from the application object's settings.
#include "locker/core/FlagScope.h"
#include "locker/core/NameList.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/PasswordPrompt.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/StatusItem.h"

namespace locker {
namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// One row per name of the list. Rows shown before go, so filling twice never
// doubles.
void fillAppList(platform::ListBox& list, const std::string& appList) {
  list.DeleteAllRows();
  for (const std::string& name : namesOfList(appList)) list.AddRow(fromStd(name));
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
  if (!platform::StatusItem::available()) SetCloseButton(false);
  fillProtectFromSettings();
  fillSettingsFromSettings();
  for (const std::unique_ptr<MainWinTab>& tab : tabsByPage_) {
    if (tab) tab->fillFromSettings();
  }
  fillSwitches();
}

void MainWin::fillSwitches() {
  LockerProgram& app = LockerProgram::current();
  const FlagScope filling(app.fillingMainWindow, app.fillingMainWindow);
  fillProtectSwitches();
  fillSettingsSwitches();
  for (const std::unique_ptr<MainWinTab>& tab : tabsByPage_) {
    if (tab) tab->fillSwitches();
  }
}

void MainWin::fillProtectFromSettings() {
  const LockerSettings& held = LockerProgram::current().settings().value();
  fillAppList(*lockListBox, held.lockList);
  fillAppList(*ignoreListBox, held.ignoreList);
}

void MainWin::fillProtectSwitches() {
  const LockerSettings& held = LockerProgram::current().settings().value();
  lockAllBox->SetValue(held.lockAll);
  byLaunchBox->SetEnabled(!held.lockAll);
}

void MainWin::fillSettingsFromSettings() {
  changePasswordButton->SetEnabled(true);
  startAtLoginBox->SetEnabled(true);
  protectBox->SetEnabled(true);
  idleLockBox->SetEnabled(true);
  hideAtLaunchBox->SetEnabled(platform::StatusItem::available());
}

void MainWin::fillSettingsSwitches() {
  const LockerSettings& held = LockerProgram::current().settings().value();
  startAtLoginBox->SetValue(held.startAtLogin);
  disableLocksBox->SetValue(held.locksDisabled);
  protectBox->SetValue(held.protectLocker);
  hideAtLaunchBox->SetValue(held.hideAtLaunch == 1);
  idleLockBox->SetValue(held.idleTimeoutOn);
  timeoutSlider->SetEnabled(held.idleTimeoutOn);
  // Off, the slider rests at its lowest value.
  timeoutSlider->SetValue(held.idleTimeoutOn ? held.idleTimeoutMinutes : 0);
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
