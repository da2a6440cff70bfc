#include "tests/locker/support/SettingsReset.h"

#include "locker/app/App.h"
#include "locker/mainwindow/EnterPasswin.h"

namespace lockertest {

void resetSettings(locker::App& app) {
  app.settings.lockList.clear();
  app.settings.ignoreList.clear();
  app.prefchange = app.Firstrun = app.settings.startAtLogin = false;
  locker::EnterPasswin::purpose = {};
  app.locksoff = app.addlocks = app.settings.protectLocker = app.gettingprefs = false;
  app.settings.hideAtLaunch = 0;
  app.blockwinopen = app.settings.lockAll = app.settings.logOn = false;
  app.log.clear();
  app.settings.idleTimeoutOn = false;
  app.settings.idleTimeoutMinutes = 0;
  app.ishiding = app.Updatewin = false;
  app.settings.mailOn = app.settings.mailOnLock = app.settings.smtpLogin =
      app.settings.mailOnUnlock = app.settings.mailOnQuit = false;
  app.settings.smtpServer.clear();
  app.settings.mailRecipients.clear();
  app.settings.smtpUser.clear();
  app.settings.smtpPassword.clear();
  app.settings.smtpPort = 0;
}

}  // namespace lockertest
