#include "MailServer.h"
#include "SettingsFixture.h"
#include "tests/locker/support/Steps.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/EditField.h"

namespace {

using locker::MainWin;
using lockertest::Steps;
using settingstest::bodyOf;
using settingstest::headerOf;
using settingstest::MailServer;
using settingstest::SettingsTest;

const std::string kLog =
    "\r1/2/25 - 9:00 AM\tXTerm\tbash\tLaunched"
    "\r1/2/25 - 9:01 AM\tXTerm\tbash\tBlocked";

// The running program, started from a stored record that asks for the
// closing mail to `port` of loopback.
class ClosingMailTest : public SettingsTest {
 protected:
  void storeMailSettings(int port) {
    locker::LockerPrefsRecord record = locker::LockerPrefsRecord::firstRun(app.prefsFilePath());
    record.password = settingstest::storedPassword();
    record.dolog = true;
    record.logsend = true;
    record.logquit = true;
    record.logsmtpserver = "127.0.0.1";
    record.logport = port;
    record.logtoadd = "me@example.org,  you@example.net ";
    settingstest::storeRecord(record);
  }
  static bool mainShown() { return MainWin::exists() && MainWin::instance().Visible(); }
  static bool quitTimerRuns() {
    return MainWin::exists() &&
           MainWin::instance().Quittimer.Mode() == platform::Timer::kModeMultiple;
  }
};

// The quit is held until the whole log has gone out, then goes on by itself.
TEST_F(ClosingMailTest, QuitWaitsForTheClosingMail) {
  MailServer server;
  storeMailSettings(server.port());
  bool cancelled = false;
  bool heldWhileSending = false;
  Steps steps;
  steps.then(
      "the main window", [] { return mainShown(); },
      [&] {
        app.log = kLog;
        // What the password prompt's Enter does for a quit.
        cancelled = !app.Quit(0);
        heldWhileSending = app.isRunning() && quitTimerRuns();
      });
  steps.start();
  EXPECT_EQ(app.run(), 0);
  EXPECT_TRUE(steps.finished()) << "stuck at " << steps.stuckAt();
  EXPECT_TRUE(cancelled) << "the first quit is held back";
  EXPECT_TRUE(heldWhileSending);
  EXPECT_TRUE(app.logsent);

  const auto received = server.messages();
  ASSERT_EQ(received.size(), 1u) << "sent before the program ended";
  const MailServer::Message& mail = received[0];
  EXPECT_EQ(headerOf(mail.data, "Subject"), "Vorsel Log Closing Update");
  EXPECT_EQ(headerOf(mail.data, "X-Mailer"), "Vorsel Log Mailer");
  EXPECT_EQ(headerOf(mail.data, "From"), "me@example.org,  you@example.net ");
  EXPECT_EQ(mail.rcptTos, (std::vector<std::string>{"me@example.org", "you@example.net"}));
  // Every record, each on its own line after the log's leading line end.
  EXPECT_EQ(bodyOf(mail.data),
            "\r\n1/2/25 - 9:00 AM\tXTerm\tbash\tLaunched\r\n"
            "1/2/25 - 9:01 AM\tXTerm\tbash\tBlocked\r\n");
}

// An alert mailed earlier in the run never stands in for the closing mail.
TEST_F(ClosingMailTest, AnEarlierAlertDoesNotReplaceTheClosingMail) {
  MailServer server;
  storeMailSettings(server.port());
  Steps steps;
  steps
      .then(
          "the main window", [] { return mainShown(); },
          [&] {
            app.log = kLog;
            app.DoSend("1/2/25 - 9:01 AM\tXTerm\tbash\tBlocked");
          })
      .then(
          "the alert", [&] { return server.messages().size() == 1 && !app.SMTPSocket1->Sending(); },
          [&] { app.Quit(0); });
  steps.start();
  EXPECT_EQ(app.run(), 0);
  EXPECT_TRUE(steps.finished()) << "stuck at " << steps.stuckAt();
  const auto received = server.messages();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(headerOf(received[0].data, "Subject"), "Vorsel Log Alert");
  EXPECT_EQ(headerOf(received[1].data, "Subject"), "Vorsel Log Closing Update");
}

// A closing mail that fails ends like a sent one: the program quits without it.
TEST_F(ClosingMailTest, AFailedClosingMailStillLetsTheProgramQuit) {
  storeMailSettings(closedLoopbackPort());
  bool cancelled = false;
  Steps steps;
  steps.then(
      "the main window", [] { return mainShown(); },
      [&] {
        app.log = kLog;
        cancelled = !app.Quit(0);
      });
  steps.start();
  EXPECT_EQ(app.run(), 0);
  EXPECT_TRUE(steps.finished()) << "stuck at " << steps.stuckAt();
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(app.logsent);
  EXPECT_TRUE(shownTexts().isEmpty()) << "mail failures are silent";
}

// An empty port field means the default port, and says so.
TEST_F(ClosingMailTest, AnEmptyPortFieldSendsToPort25) {
  app.log = kLog;
  MainWin& win = mainWin();
  win.sendlogbox->SetValue(true);
  win.quitlogbox->SetValue(true);
  win.smtpFld->SetText("127.0.0.1");
  win.ToAddressfld->SetText("me@example.org");
  win.PortFld->SetText("");
  app.DoQuitsend();
  win.Quittimer.SetMode(platform::Timer::kModeOff);  // no quit outside a run
  EXPECT_EQ(app.SMTPSocket1->Port, 25);
  EXPECT_EQ(win.PortFld->Text(), "25");
  EXPECT_EQ(app.logport, 25) << "the field's own handler ran";
}

}  // namespace
