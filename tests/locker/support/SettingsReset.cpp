#include "tests/locker/support/SettingsReset.h"

#include "locker/app/App.h"
#include "locker/launch/BlockState.h"
#include "locker/mainwindow/PasswordPrompt.h"

namespace lockertest {

void resetSettings(locker::App& app) {
  app.settings.lockList.clear();
  app.settings.ignoreList.clear();
  app.settingsUnsaved = app.firstRun = app.settings.startAtLogin = false;
  locker::PasswordPrompt::purpose = {};
  app.locksDisabled = app.addingByLaunch = app.settings.protectLocker = app.readingSettings = false;
  app.settings.hideAtLaunch = 0;
  app.settings.lockAll = app.settings.logOn = false;
  locker::BlockState::shared().end();
  app.log.clear();
  app.settings.idleTimeoutOn = false;
  app.settings.idleTimeoutMinutes = 0;
  app.mainWindowHidden = app.fillingMainWindow = false;
  app.settings.mailOn = app.settings.mailOnLock = app.settings.smtpLogin =
      app.settings.mailOnUnlock = app.settings.mailOnQuit = false;
  app.settings.smtpServer.clear();
  app.settings.mailRecipients.clear();
  app.settings.smtpUser.clear();
  app.settings.smtpPassword.clear();
  app.settings.smtpPort = 0;
}

}  // namespace lockertest
