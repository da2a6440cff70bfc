#include "SettingsFixture.h"
#include "platform/testing/UserClick.h"
#include "tests/locker/support/LoggedRecords.h"
#include "tests/locker/support/Steps.h"
#include "tests/locker/support/UserSteps.h"

#include "locker/mainwindow/PasswordPrompt.h"
#include "platform/system/Frontmost.h"
#include "platform/system/LoginItems.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/StaticText.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using locker::NewPasswordWindow;
using locker::PasswordPrompt;
using lockertest::Steps;
using settingstest::SettingsTest;

std::string readText(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SettingsSwitchesTest : public SettingsTest {
 protected:
  void TearDown() override {
    SettingsTest::TearDown();
    fs::remove(entry());
  }
  static fs::path entry() { return platform::LoginItems::autostartEntryPath("Vorsel"); }
};

// The session gets an autostart entry that starts this very executable
// hidden, and loses it again; each outcome is told and saved.
TEST_F(SettingsSwitchesTest, StartAtLoginCreatesAndRemovesTheAutostartEntry) {
  const std::string executable = platform::Frontmost::ownExecutable();
  const QString name = QString::fromStdString(fs::path(executable).filename().string());
  locker::SettingsTab& settingsTab = mainWin().tab<locker::SettingsTab>();

  settingsTab.startAtLoginBox->SetValue(true);
  ASSERT_TRUE(fs::exists(entry()));
  EXPECT_TRUE(platform::LoginItems::isLoginItem("Vorsel"));
  const std::string text = readText(entry());
  EXPECT_NE(text.find("Exec="), std::string::npos) << text;
  EXPECT_NE(text.find(executable), std::string::npos) << text;
  EXPECT_NE(text.find(" --hidden\n"), std::string::npos) << text;
  EXPECT_TRUE(app.settings().value().startAtLogin);
  EXPECT_TRUE(lockertest::storedSettings().startAtLogin);
  EXPECT_EQ(dialogs.texts(), QStringList{name + " will start up automatically at login!"});

  settingsTab.startAtLoginBox->SetValue(false);
  EXPECT_FALSE(fs::exists(entry()));
  EXPECT_FALSE(app.settings().value().startAtLogin);
  EXPECT_FALSE(lockertest::storedSettings().startAtLogin);
  EXPECT_EQ(dialogs.texts().last(), name + " has been removed from the login items!");
}

// Showing the settings never acts on them.
TEST_F(SettingsSwitchesTest, FillingTheWindowActsOnNoSwitch) {
  app.settings().edit([&](locker::LockerSettings& s) {
    s.startAtLogin = true;
    s.locksDisabled = true;
    s.hideAtLaunch = 1;
    s.logOn = true;
  });
  locker::SettingsTab& settingsTab = mainWin().tab<locker::SettingsTab>();
  EXPECT_TRUE(settingsTab.startAtLoginBox->Value());
  EXPECT_TRUE(settingsTab.disableLocksBox->Value());
  EXPECT_TRUE(settingsTab.hideAtLaunchBox->Value());
  EXPECT_FALSE(fs::exists(entry())) << "no login item is made";
  EXPECT_TRUE(app.eventLog().empty()) << "no record of disabled locks";
  EXPECT_TRUE(app.settings().value().locksDisabled);
  EXPECT_EQ(app.settings().value().hideAtLaunch, 1);
  EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(SettingsSwitchesTest, DisableLocksLogsEachChangeOnlyWhileLogging) {
  locker::SettingsTab& settingsTab = mainWin().tab<locker::SettingsTab>();
  settingsTab.disableLocksBox->SetValue(true);
  EXPECT_TRUE(app.settings().value().locksDisabled);
  EXPECT_TRUE(app.eventLog().empty());

  app.settings().edit([&](locker::LockerSettings& s) { s.logOn = true; });
  settingsTab.disableLocksBox->SetValue(false);
  EXPECT_FALSE(app.settings().value().locksDisabled);
  settingsTab.disableLocksBox->SetValue(true);
  EXPECT_TRUE(app.settings().value().locksDisabled);
  const std::vector<lockertest::LoggedRecord> records = lockertest::loggedRecords(app.eventLog());
  ASSERT_EQ(records.size(), 2u) << app.eventLog().text();
  EXPECT_EQ(records[0].withoutTime(), "Vorsel\tNone\tLocks enabled");
  EXPECT_EQ(records[1].withoutTime(), "Vorsel\tNone\tLocks disabled");
  EXPECT_FALSE(app.settings().unsaved()) << "lasts for this run only";
}

TEST_F(SettingsSwitchesTest, HideAtLaunchIsSavedAtOnce) {
  locker::SettingsTab& settingsTab = mainWin().tab<locker::SettingsTab>();
  settingsTab.hideAtLaunchBox->SetValue(true);
  EXPECT_EQ(app.settings().value().hideAtLaunch, 1);
  EXPECT_EQ(lockertest::storedSettings().hideAtLaunch, 1);
  settingsTab.hideAtLaunchBox->SetValue(false);
  EXPECT_EQ(app.settings().value().hideAtLaunch, 0);
  EXPECT_EQ(lockertest::storedSettings().hideAtLaunch, 0);

  // While the settings are read it only marks them changed.
  app.settings().setLoading(true);
  settingsTab.hideAtLaunchBox->SetValue(true);
  app.settings().setLoading(false);
  EXPECT_EQ(app.settings().value().hideAtLaunch, 0);
  EXPECT_TRUE(app.settings().unsaved());
  EXPECT_EQ(lockertest::storedSettings().hideAtLaunch, 0);
}

TEST_F(SettingsSwitchesTest, ChangePasswordAsksForTheCurrentOneFirst) {
  locker::MainWin& win = mainWin();
  locker::SettingsTab& settingsTab = win.tab<locker::SettingsTab>();
  lockertest::openTabAsUser(win, locker::MainWin::kSettingsTab);
  QString asked;
  Steps steps;
  steps.then(
      "the current-password prompt", [] { return PasswordPrompt::exists(); },
      [&] {
        asked = PasswordPrompt::instance().purposeText->Text();
        EXPECT_TRUE(locker::PasswordPrompt::purpose.changePassword);
        platform::testing::clickLikeUser(*PasswordPrompt::instance().cancelButton);
      });
  steps.start();
  platform::testing::clickLikeUser(*settingsTab.changePasswordButton);
  EXPECT_TRUE(steps.finished()) << "stuck at " << steps.stuckAt();
  EXPECT_EQ(asked, "Please enter your current password to make changes.");
  EXPECT_FALSE(locker::PasswordPrompt::purpose.changePassword);
  EXPECT_FALSE(NewPasswordWindow::exists());
}

TEST_F(SettingsSwitchesTest, ChangePasswordWithoutOneOpensTheNewPasswordWindowAtOnce) {
  locker::MainWin& win = mainWin();
  locker::SettingsTab& settingsTab = win.tab<locker::SettingsTab>();
  lockertest::openTabAsUser(win, locker::MainWin::kSettingsTab);
  app.setFirstRun(true);
  bool prompted = false;
  Steps steps;
  steps.then(
      "the new-password window", [] { return NewPasswordWindow::exists(); },
      [&] {
        prompted = PasswordPrompt::exists();
        platform::testing::clickLikeUser(*NewPasswordWindow::instance().cancelButton);
      });
  steps.start();
  platform::testing::clickLikeUser(*settingsTab.changePasswordButton);
  EXPECT_TRUE(steps.finished()) << "stuck at " << steps.stuckAt();
  EXPECT_FALSE(prompted) << "no current password is asked for";
  EXPECT_FALSE(app.firstRun());
  EXPECT_FALSE(locker::PasswordPrompt::purpose.changePassword);
}

}  // namespace
