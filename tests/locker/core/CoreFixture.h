#pragma once

#include "locker/app/App.h"
#include "locker/core/Crypto.h"
#include "locker/core/LockerSettings.h"
#include "locker/core/PrefsFile.h"
#include "locker/launch/BlockState.h"
#include "locker/mail/LogSMTPSocket.h"
#include "locker/windowbase/LockerMenuBar.h"

#include "platform/testing/DialogResponderScope.h"
#include "tests/locker/support/SettingsReset.h"

#include <gtest/gtest.h>

#include <QString>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace lockertest {

inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The record the preferences file holds, deciphered with a fresh cipher.
inline std::optional<std::string> storedRecord() {
  locker::Crypto cipher;
  cipher.Init(locker::prefsKey());
  return locker::PrefsFile::read(locker::App::instance().prefsFilePath(), cipher);
}

// Writes a record as the program stores it.
inline void storeRecord(const std::string& record) {
  locker::Crypto cipher;
  cipher.Init(locker::prefsKey());
  ASSERT_TRUE(locker::PrefsFile::write(locker::App::instance().prefsFilePath(), record, cipher));
}

// The dialogs' texts without the notice that the desktop has no status area
// (the offscreen platform of the tests has none).
inline QStringList textsBesideTrayNotice(const platform::testing::DialogResponderScope& dialogs) {
  QStringList texts = dialogs.texts();
  texts.removeAll("Vorsel cannot load menubar control because Cocoa is not loaded.");
  return texts;
}

// Every property of the application object back at its start value and no
// preferences file, as at a first start; each test then sets what it needs.
class CoreTest : public ::testing::Test {
 protected:
  locker::App& app = locker::App::instance();
  platform::testing::DialogResponderScope dialogs;

  void SetUp() override {
    std::filesystem::remove(app.prefsFilePath());
    resetApp();
  }

  void resetApp() {
    app.settings.password.clear();
    locker::BlockState::shared().blockedName.clear();
    app.settings.carriedField8.clear();
    app.settings.carriedField9.clear();
    app.settings.prefsPath.clear();
    lockertest::resetSettings(app);
    app.settings.carriedFlag12 = false;
    locker::BlockState::shared().end();
    locker::BlockState::shared().timedApplications.clear();
    if (app.mailer) {
      app.mailer->closingMailEnded = false;
      app.mailer->waitingAlerts = 0;
    }
    app.startHidden = false;
  }

  // The status item and its menu, as start-up builds them before reading.
  void buildStatusMenu() {
    app.statusMenu.icon = std::make_unique<platform::StatusItem>();
    app.createStatusMenu();
  }
};

}  // namespace lockertest
