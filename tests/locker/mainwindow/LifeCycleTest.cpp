#include "Fixture.h"

#include "locker/core/LockerSettings.h"
#include "locker/mainwindow/PasswordPrompt.h"
#include "locker/tabs/AboutTab.h"
#include "locker/tabs/LogTab.h"
#include "locker/tabs/ProtectTab.h"
#include "locker/tabs/SettingsTab.h"
#include "platform/testing/UserClick.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TabPanel.h"
#include "tests/locker/support/PrefsRecord.h"

#include <filesystem>
#include <vector>

namespace {

using locker::MainWin;
using locker::NewPasswordWindow;
using mainwintest::MainWinTest;
using mainwintest::Script;

QStringList rowsOf(const platform::ListBox& list) {
  QStringList rows;
  for (int row = 0; row < list.ListCount(); ++row) rows << list.Cell(row, 0);
  return rows;
}

class LifeCycleTest : public MainWinTest {
 protected:
  void TearDown() override {
    MainWinTest::TearDown();
    app.statusMenu().icon.reset();
    app.statusMenu().showItem = app.statusMenu().hideItem = app.statusMenu().quitItem = nullptr;
    std::filesystem::remove(app.prefsFilePath());
  }

  // Settings as a record read at start-up leaves them.
  void storedSettings() {
    app.settings().edit([&](locker::LockerSettings& s) {
      s.lockList = "Safari\tMail\t";
      s.ignoreList = "Finder\t";
      s.lockAll = true;
      s.protectLocker = true;
      s.logOn = true;
      s.hideAtLaunch = 1;
      s.idleTimeoutOn = true;
      s.idleTimeoutMinutes = 15;
      s.mailOn = true;
      s.mailOnQuit = true;
      s.smtpServer = "smtp.example.org";
      s.smtpPort = 2525;
      s.mailRecipients = "me@example.org";
      s.smtpLogin = true;
      s.smtpUser = "me";
      s.smtpPassword = "mail secret";
    });
  }
};

// The close box hides the locker instead of ending it; the window goes, and
// the next use builds a fresh one, hidden and filled from the settings.
TEST_F(LifeCycleTest, CloseBoxHidesTheLocker) {
  app.statusMenu().icon = std::make_unique<platform::StatusItem>();
  app.createStatusMenu();
  storedSettings();
  MainWin& win = mainWin();
  win.close();  // the close box
  EXPECT_TRUE(app.mainWindowHidden());
  EXPECT_TRUE(app.statusMenu().showItem->enabled());
  EXPECT_FALSE(app.statusMenu().hideItem->enabled());
  platform::testing::pumpEvents(0);
  ASSERT_FALSE(MainWin::exists());

  MainWin& rebuilt = mainWin();
  EXPECT_FALSE(rebuilt.Visible());
  EXPECT_EQ(rowsOf(*rebuilt.tab<locker::ProtectTab>().lockListBox),
            (QStringList{"Safari", "Mail"}));
  EXPECT_EQ(rebuilt.tabs->Value(), MainWin::kAboutTab);
}

TEST_F(LifeCycleTest, QuittingClosesTheWindowWithoutHiding) {
  MainWin& win = mainWin();
  EXPECT_FALSE(win.CancelClose(true));
  EXPECT_FALSE(app.mainWindowHidden());
  EXPECT_TRUE(win.Visible());
}

// A window built while hidden holds the settings before any handler could
// write its controls back, and filling it changes none of them.
TEST_F(LifeCycleTest, AHiddenWindowIsFilledAndWritesNothingBack) {
  storedSettings();
  app.setMainWindowHidden(true);
  MainWin& win = mainWin();
  locker::ProtectTab& protect = win.tab<locker::ProtectTab>();
  locker::SettingsTab& settingsTab = win.tab<locker::SettingsTab>();
  locker::LogTab& logTab = win.tab<locker::LogTab>();
  EXPECT_FALSE(win.Visible());
  EXPECT_FALSE(win.filling());
  EXPECT_EQ(rowsOf(*protect.lockListBox), (QStringList{"Safari", "Mail"}));
  EXPECT_EQ(rowsOf(*protect.ignoreListBox), QStringList{"Finder"});
  EXPECT_TRUE(protect.lockAllBox->Value());
  EXPECT_FALSE(protect.byLaunchBox->Enabled());
  EXPECT_TRUE(settingsTab.protectBox->Value());
  EXPECT_TRUE(settingsTab.hideAtLaunchBox->Value());
  EXPECT_TRUE(logTab.enableLogBox->Value());
  EXPECT_TRUE(logTab.mailGroup->Enabled());
  EXPECT_TRUE(settingsTab.idleLockBox->Value());
  EXPECT_TRUE(settingsTab.timeoutSlider->Enabled());
  EXPECT_EQ(settingsTab.timeoutSlider->Value(), 15);
  EXPECT_TRUE(logTab.mailOnBox->Value());
  EXPECT_FALSE(logTab.mailOnLockBox->Value());
  EXPECT_TRUE(logTab.mailOnQuitBox->Value());
  EXPECT_EQ(logTab.smtpServerField->Text(), "smtp.example.org");
  EXPECT_EQ(logTab.portField->Text(), "2525");
  EXPECT_EQ(logTab.recipientsField->Text(), "me@example.org");
  EXPECT_TRUE(logTab.authenticateBox->Value());
  EXPECT_EQ(logTab.smtpUserField->Text(), "me");
  EXPECT_EQ(logTab.smtpPasswordField->Text(), "mail secret");
  EXPECT_TRUE(dialogs.texts().isEmpty()) << "a hidden window asks nothing";

  platform::testing::pumpEvents(250);  // its timers run
  EXPECT_EQ(app.settings().value().lockList, "Safari\tMail\t");
  EXPECT_EQ(app.settings().value().ignoreList, "Finder\t");
  EXPECT_EQ(app.settings().value().idleTimeoutMinutes, 15);
  EXPECT_FALSE(app.settings().unsaved());
}

// The handlers see the window filling for every change a filling makes, also when
// the filling runs inside another one.
TEST_F(LifeCycleTest, HandlersSeeEveryFillingChange) {
  MainWin& win = mainWin();
  locker::ProtectTab& protect = win.tab<locker::ProtectTab>();
  locker::SettingsTab& settingsTab = win.tab<locker::SettingsTab>();
  locker::LogTab& logTab = win.tab<locker::LogTab>();
  std::vector<bool> seen;
  for (platform::CheckBox* box :
       {settingsTab.startAtLoginBox, settingsTab.disableLocksBox, settingsTab.protectBox,
        settingsTab.hideAtLaunchBox, protect.lockAllBox, logTab.enableLogBox,
        settingsTab.idleLockBox, logTab.mailOnBox}) {
    box->Action = [&] { seen.push_back(win.filling()); };
  }
  storedSettings();
  app.settings().edit([](locker::LockerSettings& s) { s.startAtLogin = s.locksDisabled = true; });
  win.doOpen();
  EXPECT_EQ(seen, std::vector<bool>(8, true));
  EXPECT_FALSE(win.filling());

  const locker::FlagScope outerFilling = win.fillingScope();
  win.doOpen();
  EXPECT_TRUE(win.filling()) << "the outer filling must stay guarded";
}

TEST_F(LifeCycleTest, ListStringsBecomeRows) {
  struct Case {
    const char* list;
    QStringList rows;
  };
  const Case cases[] = {
      {"Safari\tMail\t", {"Safari", "Mail"}}, {"", {}},     {"Safari", {}},
      {"Safari\tMail", {"Safari"}},           {"\t", {""}},
  };
  MainWin& win = mainWin();
  locker::ProtectTab& protect = win.tab<locker::ProtectTab>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    app.settings().edit([&](locker::LockerSettings& s) {
      s.lockList = c.list;
      s.ignoreList = c.list;
    });
    win.doOpen();
    win.doOpen();  // filling again never doubles the rows
    EXPECT_EQ(rowsOf(*protect.lockListBox), c.rows);
    EXPECT_EQ(rowsOf(*protect.ignoreListBox), c.rows);
  }
}

TEST_F(LifeCycleTest, SwitchesFollowTheSettings) {
  MainWin& win = mainWin();
  locker::SettingsTab& settingsTab = win.tab<locker::SettingsTab>();
  locker::LogTab& logTab = win.tab<locker::LogTab>();
  app.settings().edit([&](locker::LockerSettings& s) {
    s.hideAtLaunch = 2;
    s.smtpPort = 0;
    s.idleTimeoutOn = false;
    s.idleTimeoutMinutes = 30;
    s.logOn = false;
    s.mailOn = true;
  });
  win.doOpen();
  EXPECT_FALSE(settingsTab.hideAtLaunchBox->Value()) << "only 1 hides at launch";
  EXPECT_EQ(logTab.portField->Text(), "0");
  EXPECT_FALSE(settingsTab.idleLockBox->Value());
  EXPECT_FALSE(settingsTab.timeoutSlider->Enabled());
  EXPECT_EQ(settingsTab.timeoutSlider->Value(), settingsTab.timeoutSlider->Minimum())
      << "off rests at the lowest value";
  EXPECT_FALSE(logTab.mailGroup->Enabled()) << "the mail group follows the log switch";
  EXPECT_TRUE(logTab.mailOnBox->Value());
  EXPECT_EQ(win.tab<locker::AboutTab>().versionText->Text(), "Version: 2.1.0");
}

// The first run: nothing is protected until a password is set, and the
// new-password window cannot be left without one.
TEST_F(LifeCycleTest, FirstRunAsksForAPassword) {
  app.settings().edit([&](locker::LockerSettings& s) { s.password.clear(); });
  locker::LockerSettings record = locker::LockerSettings::firstRun(app.prefsFilePath());
  app.settings().edit([&](locker::LockerSettings& s) { s.prefsPath = app.prefsFilePath(); });
  lockertest::storeRecord(record);

  Script script;
  script.then("the new-password window", changeWindowShown, [this] {
    EXPECT_TRUE(mainWin().Visible()) << "over the filled main window";
    NewPasswordWindow& window = NewPasswordWindow::instance();
    platform::testing::clickLikeUser(*window.cancelButton);
    EXPECT_TRUE(changeWindowShown()) << "Cancel is refused without a password";
    EXPECT_TRUE(window.newPasswordField->isAncestorOf(window.focusWidget()))
        << "typing goes on there";
    window.newPasswordField->SetText("first");
    window.confirmField->SetText("first");
    platform::testing::clickLikeUser(*window.setButton);
  });
  ASSERT_TRUE(script.run([this] { mainWin(); })) << script.stuckAt();

  EXPECT_EQ(dialogs.texts().filter("assword"),
            (QStringList{"You must set a new password before you continue.",
                         "You must set a password to continue.", "Password set!"}));
  EXPECT_FALSE(app.firstRun());
  EXPECT_FALSE(locker::PasswordPrompt::purpose.changePassword);
  const auto stored = lockertest::storedRecord();
  ASSERT_TRUE(stored);
  const std::string storedPassword = locker::LockerSettings::parseRecord(*stored).password;
  EXPECT_EQ(storedPassword, app.settings().value().password) << "the new password is saved at once";
  EXPECT_EQ(storedPassword.find("first"), std::string::npos) << "never in clear";
  EXPECT_TRUE(app.passwordMatches("FIRST"));
}

}  // namespace
