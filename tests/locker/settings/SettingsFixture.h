#pragma once

#include "locker/app/App.h"
#include "locker/core/Crypto.h"
#include "locker/core/LockerSettings.h"
#include "locker/core/PrefsFile.h"
#include "locker/launch/IdleTimeout.h"
#include "locker/mail/LogSMTPSocket.h"
#include "locker/mail/MailNetwork.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/NewPasswordWindow.h"
#include "locker/mainwindow/PasswordPrompt.h"
#include "platform/testing/DialogResponderScope.h"
#include "platform/testing/EventPump.h"
#include "platform/ui/Window.h"
#include "tests/locker/support/SettingsReset.h"
#include "tests/locker/support/TestPassword.h"

#include <gtest/gtest.h>

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace settingstest {

using lockertest::storedPassword;

// The record the preferences file holds.
inline locker::LockerSettings storedRecord() {
  locker::Crypto cipher;
  cipher.Init(locker::prefsKey());
  const auto text = locker::PrefsFile::read(locker::App::instance().prefsFilePath(), cipher);
  return locker::LockerSettings::parseRecord(text.value_or(""));
}

inline void storeRecord(const locker::LockerSettings& record) {
  locker::Crypto cipher;
  cipher.Init(locker::prefsKey());
  ASSERT_TRUE(locker::PrefsFile::write(locker::App::instance().prefsFilePath(), record.joinRecord(),
                                       cipher));
}

// Every property the settings touch at its start value, a password set, a
// preferences file for saveSettings to replace, the time-out timer and the mail
// socket made as start-up makes them, the network up and no window open.
// Message boxes go to `dialogs`.
class SettingsTest : public ::testing::Test {
 protected:
  locker::App& app = locker::App::instance();
  platform::testing::DialogResponderScope dialogs;

  void SetUp() override {
    resetApp();
    app.settings.password = storedPassword();
    locker::LockerSettings record = locker::LockerSettings::firstRun(app.prefsFilePath());
    record.password = app.settings.password;
    storeRecord(record);
    locker::resetIdleTimeout();
    app.createMailSocket();
    setNetwork(true);
  }

  void TearDown() override {
    for (platform::Window* window : platform::Window::OpenWindows()) window->Close();
    platform::testing::pumpEvents(0);
    locker::overrideMailNetworkState({});
    app.mailer.reset();
    std::filesystem::remove(app.prefsFilePath());
  }

  void resetApp() {
    lockertest::resetSettings(app);
    if (app.mailer) {
      app.mailer->closingMailEnded = false;
      app.mailer->waitingAlerts = 0;
    }
  }

  // The dialogs' texts beside the notice that the desktop has no status area.
  QStringList shownTexts() const {
    QStringList texts = dialogs.texts();
    texts.removeAll("Vorsel cannot load menubar control because Cocoa is not loaded.");
    return texts;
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
