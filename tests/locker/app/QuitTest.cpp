#include "CoreFixture.h"
#include "tests/locker/support/PromptInput.h"
#include "tests/locker/support/Steps.h"

#include "locker/launch/BlockState.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/PasswordPrompt.h"
#include "platform/testing/EventPump.h"
#include "platform/testing/UserClick.h"
#include "platform/ui/EditField.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/StaticText.h"

#include <QAction>

namespace {

using locker::LockerSettings;
using locker::MainWin;
using locker::PasswordPrompt;
using lockertest::CoreTest;
using lockertest::Steps;

// A later start with a password and the main window shown.
class QuitTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LockerSettings record = LockerSettings::firstRun(app.prefsFilePath());
    record.password = locker::PasswordCheck::hashFor("Open Sesame");
    lockertest::storeRecord(record.joinRecord());
  }
  void TearDown() override {
    if (MainWin::exists()) MainWin::instance().Close();
    platform::testing::pumpEvents(0);
  }

  bool mainShown() const { return MainWin::exists() && MainWin::instance().Visible(); }

  static void enter(const QString& typed) { lockertest::enterInPrompt(typed); }
};

TEST_F(QuitTest, QuitAsksForThePasswordFirst) {
  bool stillRunning = false;
  // Left over: every start clears them.
  app.settings().edit([](locker::LockerSettings& s) { s.addingByLaunch = true; });
  locker::BlockState::shared().block();
  Steps steps;
  steps
      .then(
          "the main window", [this] { return mainShown(); },
          [this] {
            EXPECT_FALSE(app.settings().value().addingByLaunch ||
                         locker::BlockState::shared().blockScreenUp() || app.settings().unsaved());
            EXPECT_FALSE(app.statusMenu().showItem->enabled());
            EXPECT_TRUE(app.statusMenu().hideItem->enabled());
            EXPECT_TRUE(app.statusMenu().quitItem->enabled());
            app.quitWithPassword();
          })
      .then(
          "the quit prompt", [] { return PasswordPrompt::exists(); },
          [&] {
            EXPECT_EQ(PasswordPrompt::instance().purposeText->Text(),
                      "Please enter your password to quit Vorsel.");
            EXPECT_TRUE(locker::PasswordPrompt::purpose.quit);
            enter("open sesam");  // wrong: refused
            stillRunning = PasswordPrompt::exists() && app.isRunning();
            platform::testing::clickLikeUser(*PasswordPrompt::instance().cancelButton);
          })
      .then(
          "the prompt gone", [] { return !PasswordPrompt::exists(); },
          [&] {
            EXPECT_FALSE(locker::PasswordPrompt::purpose.quit);
            EXPECT_TRUE(app.isRunning());
            // Again from the tray; the right password in other letter case quits.
            app.statusMenu().quitItem->action()->trigger();
          })
      .then(
          "the prompt from the tray", [] { return PasswordPrompt::exists(); },
          [] { enter("OPEN SESAME"); });
  steps.start();
  EXPECT_EQ(app.run(), 0);
  EXPECT_TRUE(steps.finished()) << "stuck at " << steps.stuckAt();
  EXPECT_TRUE(stillRunning) << "a wrong password must not quit";
}

// A session that ends (SIGTERM) is never held up by the password prompt, and
// changed settings are saved on the way out.
TEST_F(QuitTest, SessionEndQuitsWithoutThePasswordAndSaves) {
  Steps steps;
  steps
      .then(
          "the main window", [this] { return mainShown(); }, [this] { app.quitWithPassword(); })
      .then(
          "the quit prompt", [] { return PasswordPrompt::exists(); },
          [this] {
            app.settings().edit(
                [&](locker::LockerSettings& s) { s.smtpServer = "saved.example.org"; });
            app.settings().markUnsaved();
            app.endSession();
          });
  steps.start();
  EXPECT_EQ(app.run(), 0);
  EXPECT_TRUE(steps.finished()) << "stuck at " << steps.stuckAt();
  EXPECT_EQ(LockerSettings::parseRecord(*lockertest::storedRecord()).smtpServer,
            "saved.example.org");
}

// Cmd+Q goes to the password prompt, never straight out.
TEST_F(QuitTest, FileQuitAsksForThePassword) {
  Steps steps;
  steps
      .then(
          "the main window", [this] { return mainShown(); },
          [this] { locker::lockerMenuBar().Find("FileQuit")->Trigger(); })
      .then(
          "the quit prompt", [] { return PasswordPrompt::exists(); },
          [this] {
            EXPECT_TRUE(locker::PasswordPrompt::purpose.quit);
            enter("open sesame");
          });
  steps.start();
  EXPECT_EQ(app.run(), 0);
  EXPECT_TRUE(steps.finished()) << "stuck at " << steps.stuckAt();
}

}  // namespace
