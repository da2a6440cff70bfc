#include "Fixture.h"

#include "locker/mainwindow/PasswordPrompt.h"
#include "locker/tabs/LogTab.h"
#include "platform/testing/UserClick.h"
#include "platform/ui/EditField.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TabPanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <vector>

namespace {

using locker::MainWin;
using locker::PasswordPrompt;
using mainwintest::kPassword;
using mainwintest::MainWinTest;
using mainwintest::Script;

class TabGateTest : public MainWinTest {
 protected:
  static bool contentShown(int tab) {
    return !mainWin().tabs->Page(tab).containerWidget()->isHidden();
  }
  static int selected() { return mainWin().tabs->Value(); }
};

TEST_F(TabGateTest, AboutNeedsNoPassword) {
  MainWin& win = mainWin();
  EXPECT_FALSE(promptShown());
  win.tabs->SetValue(MainWin::kAboutTab);
  EXPECT_FALSE(promptShown());
  EXPECT_TRUE(contentShown(MainWin::kAboutTab));
  EXPECT_FALSE(locker::PasswordPrompt::purpose.protectedTab);
}

// A protected tab shows nothing of its content while the prompt waits, nor
// after a wrong password; Cancel goes back to About.
TEST_F(TabGateTest, WrongPasswordThenCancelGoesBackToAbout) {
  MainWin& win = mainWin();
  for (int tab : {MainWin::kProtectTab, MainWin::kLogTab, MainWin::kSettingsTab}) {
    SCOPED_TRACE(tab);
    Script script;
    script.then("the tab prompt", promptShown, [&] {
      PasswordPrompt& prompt = PasswordPrompt::instance();
      EXPECT_EQ(prompt.purposeText->Text(), "Please enter your current password to make changes.");
      EXPECT_TRUE(locker::PasswordPrompt::purpose.protectedTab);
      EXPECT_EQ(selected(), tab);
      EXPECT_FALSE(contentShown(tab)) << "content before the password";
      enter("Secret2");
      EXPECT_TRUE(promptShown()) << "a wrong password is refused";
      EXPECT_FALSE(contentShown(tab)) << "content after a wrong password";
      platform::testing::clickLikeUser(*prompt.cancelButton);
    });
    ASSERT_TRUE(script.run([&] { win.tabs->SetValue(tab); })) << script.stuckAt();
    EXPECT_EQ(selected(), MainWin::kAboutTab);
    EXPECT_TRUE(contentShown(MainWin::kAboutTab));
    EXPECT_FALSE(locker::PasswordPrompt::purpose.protectedTab);
    EXPECT_FALSE(promptShown());
  }
}

// The right password, in any letter case, shows the tab; moving on to another
// protected tab asks again.
TEST_F(TabGateTest, RightPasswordShowsTheTabAndEveryTabAsksAgain) {
  MainWin& win = mainWin();
  Script unlockProtect;
  unlockProtect.then("the Protect prompt", promptShown, [] { enter("SECRET1"); });
  ASSERT_TRUE(unlockProtect.run([&] { win.tabs->SetValue(MainWin::kProtectTab); }))
      << unlockProtect.stuckAt();
  EXPECT_EQ(selected(), MainWin::kProtectTab);
  EXPECT_TRUE(contentShown(MainWin::kProtectTab));
  EXPECT_FALSE(locker::PasswordPrompt::purpose.protectedTab);
  EXPECT_FALSE(promptShown());

  bool asked = false;
  Script toSettings;
  toSettings.then("the Settings prompt", promptShown, [&] {
    asked = true;
    EXPECT_FALSE(contentShown(MainWin::kSettingsTab));
    enter(kPassword);
  });
  ASSERT_TRUE(toSettings.run([&] { win.tabs->SetValue(MainWin::kSettingsTab); }))
      << toSettings.stuckAt();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(contentShown(MainWin::kSettingsTab));
}

// The return to About counts time without input: a key or the pointer on any
// control of the window, or a password accepted for another tab, gives it its
// whole period again; no input lets it run out.
TEST_F(TabGateTest, TheReturnToAboutCountsTimeWithoutInput) {
  MainWin& win = mainWin();
  locker::LogTab& logTab = win.tab<locker::LogTab>();
  win.Show();
  Script unlockLog;
  unlockLog.then("the Log prompt", promptShown, [] { enter(kPassword); });
  ASSERT_TRUE(unlockLog.run([&] { win.tabs->SetValue(MainWin::kLogTab); })) << unlockLog.stuckAt();
  win.stateTimer_Action();
  ASSERT_EQ(win.aboutReturnTimer.Mode(), platform::Timer::kModeSingle);

  const auto send = [](QWidget* to, QEvent&& event) { QApplication::sendEvent(to, &event); };
  struct Input {
    const char* what;
    std::function<void()> act;
  };
  const std::vector<Input> inputs = {
      {"a key in a mail field",
       [&] {
         send(logTab.smtpServerField, QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
       }},
      {"the pointer over the log list",
       [&] {
         const QPointF at(5, 5);
         send(logTab.logListBox->viewport(),
              QMouseEvent(QEvent::MouseMove, at, logTab.logListBox->viewport()->mapToGlobal(at),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier));
       }},
      {"a password accepted for the Settings tab",
       [&] {
         Script toSettings;
         toSettings.then("the Settings prompt", promptShown, [] { enter(kPassword); });
         ASSERT_TRUE(toSettings.run([&] { win.tabs->SetValue(MainWin::kSettingsTab); }));
       }},
  };
  for (const Input& input : inputs) {
    SCOPED_TRACE(input.what);
    platform::testing::pumpEvents(1000);
    const int before = win.aboutReturnTimer.RemainingMs();
    ASSERT_LE(before, 119000);
    input.act();
    EXPECT_GT(win.aboutReturnTimer.RemainingMs(), before) << "its whole period again";
    EXPECT_EQ(win.aboutReturnTimer.Mode(), platform::Timer::kModeSingle);
  }
  win.aboutReturnTimer.fireNow();
  EXPECT_EQ(selected(), MainWin::kAboutTab);
}

// While the locker is hidden a cancelled tab prompt leaves the tab where it
// is, still without its content.
TEST_F(TabGateTest, CancelWhileHiddenKeepsTheTabLocked) {
  MainWin& win = mainWin();
  app.setMainWindowHidden(true);
  Script script;
  script.then("the tab prompt", promptShown,
              [] { platform::testing::clickLikeUser(*PasswordPrompt::instance().cancelButton); });
  ASSERT_TRUE(script.run([&] { win.tabs->SetValue(MainWin::kLogTab); })) << script.stuckAt();
  EXPECT_EQ(selected(), MainWin::kLogTab);
  EXPECT_FALSE(contentShown(MainWin::kLogTab));
  EXPECT_FALSE(locker::PasswordPrompt::purpose.protectedTab);
}

// The return to About may fire while the prompt still waits: About shows
// behind it, and the password then unlocks nothing.
TEST_F(TabGateTest, ReturnToAboutBehindAWaitingPrompt) {
  MainWin& win = mainWin();
  Script script;
  script.then("the tab prompt", promptShown, [&] {
    win.stateTimer_Action();
    win.aboutReturnTimer.fireNow();
    EXPECT_EQ(selected(), MainWin::kAboutTab);
    enter(kPassword);
  });
  ASSERT_TRUE(script.run([&] { win.tabs->SetValue(MainWin::kSettingsTab); })) << script.stuckAt();
  EXPECT_EQ(selected(), MainWin::kAboutTab);
  EXPECT_TRUE(contentShown(MainWin::kAboutTab));
  EXPECT_FALSE(contentShown(MainWin::kSettingsTab));
}

}  // namespace
