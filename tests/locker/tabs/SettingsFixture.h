#pragma once

#include "locker/app/App.h"
#include "locker/core/LockerSettings.h"
#include "locker/launch/IdleTimeout.h"
#include "locker/mail/LogSMTPSocket.h"
#include "locker/mail/MailNetwork.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/NewPasswordWindow.h"
#include "locker/mainwindow/PasswordPrompt.h"
#include "locker/tabs/SettingsTab.h"
#include "platform/testing/DialogResponderScope.h"
#include "platform/testing/EventPump.h"
#include "platform/ui/Window.h"
#include "tests/locker/support/LockerTest.h"
#include "tests/locker/support/PrefsRecord.h"
#include "tests/locker/support/TestPassword.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace settingstest {

using lockertest::storedPassword;

// Every property the settings touch at its start value, a password set, a
// preferences file for saveSettings to replace, the time-out timer and the mail
// socket made as start-up makes them, the network up and no window open.
// Message boxes go to `dialogs`.
class SettingsTest : public lockertest::LockerTest {
 protected:
  void SetUp() override {
    LockerTest::SetUp();
    locker::LockerSettings record = locker::LockerSettings::firstRun(app.prefsFilePath());
    record.password = app.settings().value().password;
    lockertest::storeRecord(record);
    locker::resetIdleTimeout();
    app.createMailSocket();
    setNetwork(true);
  }

  void TearDown() override {
    LockerTest::TearDown();
    locker::overrideMailNetworkState({});
    app.removeMailSocket();
    std::filesystem::remove(app.prefsFilePath());
  }

  void setNetwork(bool connected) {
    locker::overrideMailNetworkState([connected] { return connected; });
  }

  // The main window, built when none is open. The notice that the desktop has
  // no status area (the offscreen platform has none) is answered aside.
  static locker::MainWin& mainWin() {
    if (!locker::MainWin::exists()) {
      const platform::testing::DialogResponderScope buildingNotices;
      locker::MainWin::instance();
    }
    return locker::MainWin::instance();
  }
};

}  // namespace settingstest
