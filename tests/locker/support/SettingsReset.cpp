#include "tests/locker/support/SettingsReset.h"

#include "locker/app/App.h"
#include "locker/launch/BlockState.h"
#include "locker/mainwindow/PasswordPrompt.h"

namespace lockertest {

void resetSettings(locker::App& app) {
  app.settings().edit([](locker::LockerSettings& s) {
    s.lockList.clear();
    s.ignoreList.clear();
    s.startAtLogin = s.protectLocker = s.lockAll = s.logOn = false;
    s.locksDisabled = s.addingByLaunch = false;
    s.hideAtLaunch = 0;
    s.idleTimeoutOn = false;
    s.idleTimeoutMinutes = 0;
    s.mailOn = s.mailOnLock = s.smtpLogin = s.mailOnUnlock = s.mailOnQuit = false;
    s.smtpServer.clear();
    s.mailRecipients.clear();
    s.smtpUser.clear();
    s.smtpPassword.clear();
    s.smtpPort = 0;
  });
  app.settings().forgetUnsaved();
  app.setFirstRun(false);
  app.settings().setLoading(false);
  locker::PasswordPrompt::purpose = {};
  locker::BlockState::shared().end();
  app.eventLog().clear();
  app.setMainWindowHidden(false);
}

}  // namespace lockertest
