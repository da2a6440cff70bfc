#include "Fixture.h"

#include "locker/launch/BlockState.h"
#include "locker/launch/IdleTimeout.h"
#include "locker/tabs/AboutTab.h"
#include "locker/tabs/LogTab.h"
#include "locker/tabs/ProtectTab.h"
#include "locker/tabs/SettingsTab.h"
#include "locker/windowbase/Pictures.h"
#include "platform/system/InputState.h"
#include "platform/system/InputStateSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TabPanel.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

using locker::MainWin;
using mainwintest::MainWinTest;
using platform::Timer;

using RefreshTest = MainWinTest;

TEST_F(RefreshTest, CaptionsAndButtonsFollowTheState) {
  MainWin& win = mainWin();
  locker::ProtectTab& protect = win.tab<locker::ProtectTab>();
  locker::SettingsTab& settingsTab = win.tab<locker::SettingsTab>();
  locker::LogTab& logTab = win.tab<locker::LogTab>();
  win.stateTimer_Action();
  EXPECT_EQ(protect.lockedGroup->Caption(), "Locked (0)");
  EXPECT_EQ(protect.ignoredGroup->Caption(), "Ignored (0)");
  EXPECT_FALSE(protect.lockButton->Enabled()) << "add-by-launch is off";
  EXPECT_FALSE(logTab.clearLogButton->Enabled()) << "the log list is empty";
  EXPECT_FALSE(logTab.saveLogButton->Enabled());
  EXPECT_TRUE(settingsTab.protectBox->Enabled());

  protect.lockListBox->AddRow("Safari");
  protect.lockListBox->AddRow("Mail");
  protect.ignoreListBox->AddRow("Finder");
  logTab.logListBox->AddRow(QStringList{"1/1/25 - 10:00", "Safari", "Dock", "Launched"});
  app.settings().edit([&](locker::LockerSettings& s) { s.lockAll = true; });
  // With only "Empty" offered.
  app.settings().edit([](locker::LockerSettings& s) { s.addingByLaunch = true; });
  win.stateTimer_Action();
  EXPECT_EQ(protect.lockedGroup->Caption(), "Locked (2)");
  EXPECT_EQ(protect.ignoredGroup->Caption(), "Ignored (1)");
  EXPECT_FALSE(protect.lockButton->Enabled());
  EXPECT_FALSE(protect.ignoreButton->Enabled());
  EXPECT_TRUE(logTab.clearLogButton->Enabled());
  EXPECT_TRUE(logTab.saveLogButton->Enabled());
  EXPECT_FALSE(settingsTab.protectBox->Enabled()) << "lock-all disables Protect Vorsel";

  protect.launchOffers->RemoveAllRows();
  protect.launchOffers->AddRow("Safari");
  protect.launchOffers->SetListIndex(0);
  win.stateTimer_Action();
  EXPECT_TRUE(protect.lockButton->Enabled());
  EXPECT_TRUE(protect.ignoreButton->Enabled());

  app.settings().edit([&](locker::LockerSettings& s) { s.addingByLaunch = false; });
  win.stateTimer_Action();
  EXPECT_FALSE(protect.lockButton->Enabled()) << "an offer counts only in add-by-launch mode";
}

TEST_F(RefreshTest, QuitIsDisabledWhileTheBlockScreenIsUp) {
  MainWin& win = mainWin();
  locker::BlockState::shared().block();
  win.quitStateTimer_Action();
  EXPECT_FALSE(win.quitButton->Enabled());
  locker::BlockState::shared().end();
  win.quitStateTimer_Action();
  EXPECT_TRUE(win.quitButton->Enabled());
}

// Two minutes on a protected tab without input in the window bring back
// About; a move starts the two minutes over.
TEST_F(RefreshTest, AnIdleProtectedTabReturnsToAbout) {
  MainWin& win = mainWin();
  mainwintest::Script script;
  script.then("the tab prompt", promptShown, [] { enter(mainwintest::kPassword); });
  ASSERT_TRUE(script.run([&] { win.tabs->SetValue(MainWin::kLogTab); })) << script.stuckAt();
  ASSERT_EQ(win.tabs->Value(), MainWin::kLogTab);

  win.stateTimer_Action();
  EXPECT_EQ(win.aboutReturnTimer.Mode(), Timer::kModeSingle);

  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(win.centralWidget(), &move);
  EXPECT_EQ(win.aboutReturnTimer.Mode(), Timer::kModeSingle)
      << "a pointer move starts the count afresh";

  win.aboutReturnTimer.fireNow();
  EXPECT_EQ(win.tabs->Value(), MainWin::kAboutTab);
  EXPECT_FALSE(promptShown()) << "going back to About asks for nothing";
  win.stateTimer_Action();
  EXPECT_EQ(win.aboutReturnTimer.Mode(), Timer::kModeOff);
}

TEST_F(RefreshTest, TheLogoTakesTurnsWithTheMakersLogo) {
  MainWin& win = mainWin();
  const platform::Picture own = locker::lockerIcon();
  const platform::Picture maker = locker::makerLogo();
  ASSERT_TRUE(win.tab<locker::AboutTab>().logoCanvas->Backdrop() == own);
  EXPECT_TRUE(own.Transparent());
  win.tab<locker::AboutTab>().logoTimer.fireNow();
  EXPECT_TRUE(win.tab<locker::AboutTab>().logoCanvas->Backdrop() == maker);
  EXPECT_FALSE(maker.Transparent());
  win.tab<locker::AboutTab>().logoTimer.fireNow();
  EXPECT_TRUE(win.tab<locker::AboutTab>().logoCanvas->Backdrop() == own);
  EXPECT_TRUE(own.Transparent());
}

struct ScriptedInput : platform::InputStateSource {
  std::optional<QPoint> position = QPoint(10, 10);
  std::optional<QPoint> pointerPosition() override { return position; }
  std::optional<bool> anyKeyDown() override { return false; }
  std::optional<bool> anyButtonDown() override { return false; }
  std::optional<std::int64_t> idleMilliseconds() override { return std::nullopt; }
};

// The idle watch lives in the application object: the window only shows its
// progress starting over, and closing the window leaves the watch running.
TEST_F(RefreshTest, ActivityRestartsTheTimeOutWithOrWithoutTheWindow) {
  auto source = std::make_unique<ScriptedInput>();
  ScriptedInput* input = source.get();
  platform::InputState::setSource(std::move(source));
  locker::resetIdleTimeout();
  locker::idleTimeout().SetMode(Timer::kModeSingle);

  MainWin& win = mainWin();
  win.timeoutProgress->SetValue(30);
  app.idleWatch_Action();  // notes where the pointer stands
  input->position = QPoint(40, 10);
  app.idleWatch_Action();
  EXPECT_EQ(win.timeoutProgress->Value(), 0);

  win.Close();
  platform::testing::pumpEvents(0);
  ASSERT_FALSE(MainWin::exists());
  input->position = QPoint(80, 10);
  app.idleWatch_Action();  // must not need, or build, a window
  EXPECT_FALSE(MainWin::exists());
  EXPECT_EQ(locker::idleTimeout().Mode(), Timer::kModeSingle);

  locker::idleTimeout().SetMode(Timer::kModeOff);
  platform::InputState::setSource(nullptr);
}

}  // namespace
