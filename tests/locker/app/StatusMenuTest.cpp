#include "CoreFixture.h"

#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/PasswordPrompt.h"
#include "locker/tabs/AboutTab.h"
#include "locker/tabs/LogTab.h"
#include "locker/tabs/ProtectTab.h"
#include "locker/tabs/SettingsTab.h"
#include "platform/testing/EventPump.h"
#include "platform/testing/UserClick.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TabPanel.h"

#include "tests/locker/support/Steps.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>

namespace {

using locker::App;
using locker::MainWin;
using lockertest::CoreTest;

TEST(PictureBlock, ColourFromTheImageAlphaFromTheMasksRed) {
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(QColor(10, 20, 30));
  image.setPixelColor(2, 1, QColor(200, 150, 100));
  QImage mask(4, 3, QImage::Format_RGB32);  // larger: only the common part counts
  mask.fill(Qt::black);
  mask.setPixelColor(1, 0, Qt::white);
  mask.setPixelColor(2, 1, QColor(255, 0, 0));    // red alone is opaque
  mask.setPixelColor(0, 1, QColor(0, 255, 255));  // green and blue are never read

  const std::vector<std::uint8_t> block = locker::StatusMenu::pictureBlock(image, mask);
  ASSERT_EQ(block.size(), 3u * 2 * 4);
  const std::vector<std::uint8_t> expected = {
      10, 20, 30, 0, 10, 20, 30, 255, 10,  20,  30,  0,  // top row
      10, 20, 30, 0, 10, 20, 30, 0,   200, 150, 100, 255};
  EXPECT_EQ(block, expected);
}

class StatusMenuTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    buildStatusMenu();
  }
  void TearDown() override {
    if (MainWin::exists()) MainWin::instance().Close();
    platform::testing::pumpEvents(0);
  }

  // A later start: a password set and "Hide at launch" ticked, so no window.
  void startHidden() {
    locker::LockerSettings record;
    record.prefsPath = app.prefsFilePath();
    record.hideAtLaunch = 1;
    record.protectLocker = true;
    record.lockList = "Safari\tMail\t";
    record.password = locker::PasswordCheck::hashFor("pw");
    lockertest::storeRecord(record.joinRecord());
    app.settings().setLoading(true);
    app.readSettings();
    ASSERT_FALSE(MainWin::exists());
  }

  void choose(platform::StatusItem::MenuItem* item) { item->action()->trigger(); }
};

TEST_F(StatusMenuTest, MenuIsShowHideSeparatorQuit) {
  const QList<QAction*> actions = app.statusMenu().icon->menu()->actions();
  ASSERT_EQ(actions.size(), 4);
  EXPECT_EQ(actions[0]->text(), "Show");
  EXPECT_EQ(actions[1]->text(), "Hide");
  EXPECT_TRUE(actions[2]->isSeparator());
  EXPECT_EQ(actions[3]->text(), "Quit");
  EXPECT_FALSE(app.statusMenu().showItem->enabled());
  EXPECT_TRUE(app.statusMenu().hideItem->enabled());
  EXPECT_TRUE(app.statusMenu().quitItem->enabled());

  ASSERT_EQ(app.statusMenu().items.size(), 5u);
  EXPECT_EQ(app.statusMenu().items[0], nullptr);
  EXPECT_EQ(app.statusMenu().items[1], app.statusMenu().showItem);
  EXPECT_EQ(app.statusMenu().items[2], app.statusMenu().hideItem);
  EXPECT_EQ(app.statusMenu().items[3], nullptr);
  EXPECT_EQ(app.statusMenu().items[4], app.statusMenu().quitItem);

  const QImage shown = app.statusMenu().icon->trayIcon()->icon().pixmap(16, 16).toImage();
  EXPECT_FALSE(shown.isNull());
}

TEST_F(StatusMenuTest, ShowBuildsAFilledWindowAndHideHidesIt) {
  startHidden();
  EXPECT_TRUE(app.mainWindowHidden());

  choose(app.statusMenu().showItem);
  ASSERT_TRUE(MainWin::exists());
  MainWin& main = MainWin::instance();
  locker::ProtectTab& protect = main.tab<locker::ProtectTab>();
  locker::SettingsTab& settingsTab = main.tab<locker::SettingsTab>();
  EXPECT_FALSE(app.mainWindowHidden());
  EXPECT_TRUE(main.Visible());
  EXPECT_EQ(main.tabs->Value(), MainWin::kAboutTab);
  EXPECT_TRUE(settingsTab.protectBox->Value()) << "filled from the settings";
  EXPECT_TRUE(settingsTab.hideAtLaunchBox->Value());
  EXPECT_EQ(protect.lockListBox->ListCount(), 2);
  EXPECT_EQ(main.tab<locker::AboutTab>().versionText->Text(), "Version: 2.1.0");
  EXPECT_FALSE(main.filling());
  EXPECT_FALSE(app.statusMenu().showItem->enabled());
  EXPECT_TRUE(app.statusMenu().hideItem->enabled());
  EXPECT_TRUE(app.statusMenu().quitItem->enabled());

  choose(app.statusMenu().hideItem);
  EXPECT_TRUE(app.mainWindowHidden());
  EXPECT_FALSE(main.Visible());
  EXPECT_TRUE(app.statusMenu().showItem->enabled());
  EXPECT_FALSE(app.statusMenu().hideItem->enabled());
  EXPECT_TRUE(app.statusMenu().quitItem->enabled());

  // Hiding twice changes nothing; Show brings the same window back.
  app.hideMainWindow();
  EXPECT_TRUE(app.mainWindowHidden());
  choose(app.statusMenu().showItem);
  EXPECT_EQ(&MainWin::instance(), &main);
  EXPECT_TRUE(main.Visible());
  EXPECT_EQ(protect.lockListBox->ListCount(), 2) << "not filled twice";
}

// A minimised window is out of sight: Show is usable and brings it back.
TEST_F(StatusMenuTest, ShowBringsAMinimisedWindowBack) {
  startHidden();
  choose(app.statusMenu().showItem);
  MainWin& main = MainWin::instance();
  main.showMinimized();
  ASSERT_TRUE(platform::testing::pumpUntil([&] { return main.isMinimized(); }));
  EXPECT_TRUE(app.statusMenu().showItem->enabled());
  EXPECT_TRUE(app.statusMenu().hideItem->enabled());

  choose(app.statusMenu().showItem);
  EXPECT_TRUE(platform::testing::pumpUntil([&] { return !main.isMinimized(); }));
  EXPECT_TRUE(main.Visible());
  EXPECT_FALSE(app.statusMenu().showItem->enabled());
  EXPECT_TRUE(app.statusMenu().hideItem->enabled());

  main.showMinimized();
  ASSERT_TRUE(platform::testing::pumpUntil([&] { return main.isMinimized(); }));
  choose(app.statusMenu().hideItem);
  EXPECT_TRUE(app.statusMenu().showItem->enabled());
  EXPECT_FALSE(app.statusMenu().hideItem->enabled());
}

// Quit from the status menu with the main window hidden: the prompt stands in
// the middle of the screen the pointer is on, not at the corner of a window
// that is not there.
TEST_F(StatusMenuTest, QuitPromptForAHiddenWindowStandsMidScreen) {
  startHidden();
  const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  ASSERT_NE(screen, nullptr);
  QPoint middle;
  lockertest::Steps steps(20000, [] { ADD_FAILURE() << "no quit prompt"; });
  steps.then(
      "the quit prompt",
      [] {
        return locker::PasswordPrompt::exists() && locker::PasswordPrompt::instance().Visible();
      },
      [&] {
        const locker::PasswordPrompt& prompt = locker::PasswordPrompt::instance();
        middle = QPoint(prompt.Left() + prompt.Width() / 2, prompt.Top() + prompt.Height() / 2);
        platform::testing::clickLikeUser(*prompt.cancelButton);
      });
  steps.start();
  choose(app.statusMenu().quitItem);
  platform::testing::pumpUntil([&] { return steps.empty(); }, 20000);
  const QPoint expected = screen->availableGeometry().center();
  EXPECT_LE((middle - expected).manhattanLength(), 2) << "at " << middle.x() << "," << middle.y();
}

TEST_F(StatusMenuTest, UnknownCommandDoesNothing) {
  startHidden();
  app.StatusMenu_Action(0);
  app.StatusMenu_Action(4);
  EXPECT_FALSE(MainWin::exists());
  EXPECT_TRUE(app.mainWindowHidden());
  EXPECT_TRUE(app.statusMenu().showItem->enabled());
  EXPECT_FALSE(app.statusMenu().hideItem->enabled());
  EXPECT_FALSE(locker::PasswordPrompt::purpose.quit);
}

// Filling sets the switches from the settings, every time.
TEST_F(StatusMenuTest, FillingFollowsTheSettings) {
  startHidden();
  choose(app.statusMenu().showItem);
  MainWin& main = MainWin::instance();
  locker::ProtectTab& protect = main.tab<locker::ProtectTab>();
  locker::SettingsTab& settingsTab = main.tab<locker::SettingsTab>();
  locker::LogTab& logTab = main.tab<locker::LogTab>();
  struct Case {
    bool lockAll, logOn, idleTimeoutOn;
    int idleTimeoutMinutes;
  };
  for (const Case c :
       {Case{true, false, false, 15}, Case{false, true, true, 15}, Case{true, true, true, 60}}) {
    app.settings().edit([&](locker::LockerSettings& s) {
      s.lockAll = c.lockAll;
      s.logOn = c.logOn;
      s.idleTimeoutOn = c.idleTimeoutOn;
      s.idleTimeoutMinutes = c.idleTimeoutMinutes;
    });
    app.showFilledMainWindow();
    EXPECT_EQ(protect.lockAllBox->Value(), c.lockAll);
    EXPECT_EQ(protect.byLaunchBox->Enabled(), !c.lockAll);
    EXPECT_EQ(logTab.enableLogBox->Value(), c.logOn);
    EXPECT_EQ(logTab.mailGroup->Enabled(), c.logOn);
    EXPECT_EQ(settingsTab.idleLockBox->Value(), c.idleTimeoutOn);
    EXPECT_EQ(settingsTab.timeoutSlider->Enabled(), c.idleTimeoutOn);
    if (c.idleTimeoutOn) {
      EXPECT_EQ(settingsTab.timeoutSlider->Value(), c.idleTimeoutMinutes);
    }
    EXPECT_FALSE(main.filling());
    EXPECT_TRUE(main.Visible());
  }
}

}  // namespace
