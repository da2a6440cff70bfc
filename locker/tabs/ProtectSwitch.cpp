// "Protect Vorsel": keeps the desktop's terminal emulators and system monitor
// (the roles "Terminal" and "Activity Monitor") on the lock list, so that the
// tools a user would reach for to end the locker ask for the password first.
// An unprivileged program can do no more: the same user can always end it
// with a signal from anywhere else (another console, a remote shell, a
// launcher's command line), and nothing stops SIGKILL.
#include "locker/launch/LogEntry.h"
#include "locker/mainwindow/ListNames.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/tabs/ProtectTab.h"
#include "locker/tabs/SettingsTab.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ListBox.h"

namespace locker {
namespace {

void logProtect(LockerProgram& app, const platform::Date& when, const char* own, const char* each) {
  appendLog(app, {when, app.ShortVersion(), "Settings", own});
  for (const char* name : kProtectedNames) appendLog(app, {when, name, "Settings", each});
}

}  // namespace

void SettingsTab::protectBox_Action() {
  LockerProgram& app = LockerProgram::current();
  if (win_.filling()) return;
  const platform::Date now;
  app.settings().markUnsaved();
  if (app.settings().loading()) return;
  ProtectTab& protect = win_.tab<ProtectTab>();
  platform::ListBox& locked = *protect.lockListBox;
  if (protectBox->Value()) {
    for (const char* name : kProtectedNames) {
      const QString protectedName = QString::fromLatin1(name);
      if (rowNamed(locked, protectedName) < 0) locked.AddRow(protectedName);
    }
    app.settings().edit([](LockerSettings& s) { s.protectLocker = true; });
    logProtect(app, now, "Protect on", "Locked");
    locked.PressHeader(0);
  } else {
    for (const char* name : kProtectedNames) removeRowsNamed(locked, QString::fromLatin1(name));
    // The setting follows the box even when the rows were already gone.
    app.settings().edit([](LockerSettings& s) { s.protectLocker = false; });
    logProtect(app, now, "Protect off", "Unlocked");
  }
  protect.writeListsBack();
}

}  // namespace locker
