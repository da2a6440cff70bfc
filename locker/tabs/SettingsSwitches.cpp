// The Settings tab's switches: start at login, disable locks, change the
// password, hide at launch.
#include "locker/launch/LogEntry.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/PasswordPrompt.h"
#include "locker/tabs/SettingsTab.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/files/FolderItem.h"
#include "platform/system/Frontmost.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/PushButton.h"

namespace locker {

void SettingsTab::startAtLoginBox_Action() {
  LockerProgram& app = LockerProgram::current();
  if (win_.filling()) return;
  // The session starts what runs now: this executable.
  const platform::FolderItem file = platform::GetFolderItem(platform::Frontmost::ownExecutable());
  app.settings().markUnsaved();
  if (!file.IsValid()) return;
  if (startAtLoginBox->Value()) {
    app.addLoginItem(file);
  } else {
    app.removeLoginItem(file);
  }
}

void SettingsTab::disableLocksBox_Action() {
  LockerProgram& app = LockerProgram::current();
  if (win_.filling()) return;
  const platform::Date now;
  const bool disabled = disableLocksBox->Value();
  app.settings().edit([disabled](LockerSettings& s) { s.locksDisabled = disabled; });
  appendLog(app, {now, app.ShortVersion(), "None", disabled ? "Locks disabled" : "Locks enabled"});
}

void SettingsTab::changePasswordButton_Action() {
  LockerProgram& app = LockerProgram::current();
  PasswordPrompt::purpose.changePassword = true;
  if (app.firstRun()) {
    app.showNewPasswordWindow();
  } else {
    PasswordPrompt::instance().ShowModalWithin(win_);
  }
}

void SettingsTab::hideAtLaunchBox_Action() {
  LockerProgram& app = LockerProgram::current();
  if (win_.filling()) return;
  app.settings().markUnsaved();
  if (app.settings().loading()) return;
  const std::int32_t hidden = hideAtLaunchBox->Value() ? 1 : 0;
  app.settings().edit([hidden](LockerSettings& s) { s.hideAtLaunch = hidden; });
  app.saveSettings();
}

}  // namespace locker
