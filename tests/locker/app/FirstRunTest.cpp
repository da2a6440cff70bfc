#include "CoreFixture.h"
#include "tests/locker/support/Steps.h"

#include "locker/launch/IdleTimeout.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/NewPasswordWindow.h"
#include "platform/system/PasswordHash.h"
#include "platform/testing/EventPump.h"
#include "platform/testing/UserClick.h"
#include "platform/ui/EditField.h"
#include "platform/ui/PushButton.h"

#include <QAction>
#include <QMenu>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include <sys/stat.h>

namespace {

using locker::LockerSettings;
using locker::MainWin;
using locker::NewPasswordWindow;
using lockertest::CoreTest;
using lockertest::Steps;

class FirstRunTest : public CoreTest {
 protected:
  void TearDown() override {
    if (MainWin::exists()) MainWin::instance().Close();
    platform::testing::pumpEvents(0);
  }
};

// The first start writes the default record, asks for a password before
// anything else, refuses to go on without one, and stores only its hash.
TEST_F(FirstRunTest, AsksForANewPasswordAndStoresItsHash) {
  std::string recordBeforePassword;
  Steps steps;
  steps
      .then(
          "the new-password window", [] { return NewPasswordWindow::exists(); },
          [&] {
            recordBeforePassword = lockertest::storedRecord().value_or("");
            platform::testing::clickLikeUser(
                *NewPasswordWindow::instance().cancelButton);  // refused: no password yet
          })
      .then(
          "the refusal", [] { return NewPasswordWindow::exists(); },
          [] {
            NewPasswordWindow& win = NewPasswordWindow::instance();
            win.newPasswordField->SetText("Secret7");
            win.confirmField->SetText("secret7");
            win.judgeFields();
            ASSERT_TRUE(win.setButton->Enabled());
            platform::testing::clickLikeUser(*win.setButton);
          })
      .then(
          "start-up to end",
          [this] {
            return !NewPasswordWindow::exists() && MainWin::exists() && !app.settings().loading() &&
                   !MainWin::instance().filling();
          },
          [this] { app.Quit(0); });
  steps.start();
  EXPECT_EQ(app.run(), 0);
  ASSERT_TRUE(steps.finished()) << "stuck at " << steps.stuckAt();

  EXPECT_EQ(recordBeforePassword, LockerSettings::firstRun(app.prefsFilePath()).joinRecord());
  EXPECT_EQ(lockertest::textsBesideTrayNotice(dialogs),
            (QStringList{"You must set a new password before you continue.",
                         "You must set a password to continue.", "Password set!"}));

  const LockerSettings stored = LockerSettings::parseRecord(*lockertest::storedRecord());
  EXPECT_TRUE(platform::PasswordHash::looksLikeHash(stored.password)) << stored.password;
  EXPECT_TRUE(platform::PasswordHash::verify(stored.password, "secret7"));
  EXPECT_EQ(lockertest::storedRecord()->find("ecret7"), std::string::npos);
  LockerSettings expected = LockerSettings::firstRun(app.prefsFilePath());
  expected.password = stored.password;
  EXPECT_EQ(stored.joinRecord(), expected.joinRecord());

  // What start-up set up on the way.
  EXPECT_EQ(locker::idleTimeout().Mode(), platform::Timer::kModeOff);
  EXPECT_EQ(locker::idleTimeout().Period(), 60000);
  EXPECT_EQ(app.idleWatch->Mode(), platform::Timer::kModeOff) << "no count yet, no polling";
  ASSERT_TRUE(app.statusMenu().icon);
  EXPECT_EQ(app.statusMenu().icon->menu()->actions().size(), 4);
  EXPECT_FALSE(app.statusMenu().showItem->enabled());
  EXPECT_TRUE(app.statusMenu().hideItem->enabled());
  EXPECT_FALSE(app.settings().unsaved());
  EXPECT_FALSE(app.firstRun());
}

// With --hidden the first start shows only the tray icon; Show then asks for
// the password.
TEST_F(FirstRunTest, HiddenFirstStartAsksOnShow) {
  app.startHidden = true;
  Steps steps;
  steps
      .then(
          "start-up",
          [this] {
            return app.statusMenu().icon && app.statusMenu().showItem && !app.settings().loading();
          },
          [this] {
            EXPECT_FALSE(MainWin::exists());
            EXPECT_TRUE(app.statusMenu().showItem->enabled());
            EXPECT_TRUE(lockertest::textsBesideTrayNotice(dialogs).isEmpty());
            app.statusMenu().showItem->action()->trigger();
          })
      .then(
          "the new-password window", [] { return NewPasswordWindow::exists(); },
          [] {
            NewPasswordWindow& win = NewPasswordWindow::instance();
            win.newPasswordField->SetText("pw");
            win.confirmField->SetText("pw");
            win.judgeFields();
            platform::testing::clickLikeUser(*win.setButton);
          })
      .then(
          "the window closed", [] { return !NewPasswordWindow::exists(); },
          [this] { app.Quit(0); });
  steps.start();
  EXPECT_EQ(app.run(), 0);
  ASSERT_TRUE(steps.finished()) << "stuck at " << steps.stuckAt();
  EXPECT_EQ(lockertest::textsBesideTrayNotice(dialogs),
            (QStringList{"You must set a new password before you continue.", "Password set!"}));
  EXPECT_TRUE(platform::PasswordHash::verify(
      LockerSettings::parseRecord(*lockertest::storedRecord()).password, "pw"));
}

// What stands where the preferences file should be, and how to tell it is
// still the same thing once set aside.
struct UnreadableCase {
  const char* what;
  std::function<void(const std::filesystem::path&)> make;
  std::function<bool(const std::filesystem::path&)> sameKind;
};

// A preferences file that cannot be read is kept under a new name, never
// deleted nor opened for good; the user is told, and the start goes on as a
// first run (here: to the new-password window) instead of showing nothing.
TEST_F(FirstRunTest, AnUnreadablePrefsFileIsSetAsideAndTheRunStartsAfresh) {
  namespace fs = std::filesystem;
  const std::vector<UnreadableCase> cases = {
      {"a FIFO",  // opening it for reading must not wait for a writer
       [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
       [](const fs::path& at) { return fs::is_fifo(fs::symlink_status(at)); }},
      {"a folder",
       [](const fs::path& at) {
         fs::create_directory(at);
         std::ofstream(at / "kept") << "x";
       },
       [](const fs::path& at) { return fs::exists(at / "kept"); }},
      {"a device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
       [](const fs::path& at) { return fs::read_symlink(at) == "/dev/zero"; }},
      {"a 300 MB file",  // sparse: its size alone must turn it away
       [](const fs::path& at) {
         std::ofstream(at).close();
         fs::resize_file(at, 300u * 1024 * 1024);
       },
       [](const fs::path& at) { return fs::file_size(at) == 300u * 1024 * 1024; }},
  };
  const fs::path prefs = app.prefsFilePath();
  const fs::path aside = prefs.string() + " (unreadable)";
  for (const UnreadableCase& c : cases) {
    SCOPED_TRACE(c.what);
    resetApp();
    platform::testing::DialogResponderScope messages;
    c.make(prefs);
    Steps steps;
    steps.then(
        "the new-password window", [] { return NewPasswordWindow::exists(); },
        [this] { app.Quit(0); });
    steps.start();
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(steps.finished()) << "stuck at " << steps.stuckAt();

    const QStringList texts = lockertest::textsBesideTrayNotice(messages);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts[0].startsWith(
        QString::fromStdString("Vorsel could not read its settings file " + prefs.string() + " (")))
        << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QString::fromStdString("kept as " + aside.string())))
        << texts[0].toStdString();
    EXPECT_TRUE(texts.contains("You must set a new password before you continue."));
    EXPECT_TRUE(c.sameKind(aside)) << "the unreadable file is kept as it was";
    EXPECT_EQ(lockertest::storedRecord(),
              LockerSettings::firstRun(app.prefsFilePath()).joinRecord());

    if (MainWin::exists()) MainWin::instance().Close();
    platform::testing::pumpEvents(0);
    fs::remove_all(aside);
    fs::remove(prefs);
  }
}

}  // namespace
