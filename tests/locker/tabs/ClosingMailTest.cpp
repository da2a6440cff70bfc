#include "MailServer.h"
#include "SettingsFixture.h"
#include "tests/locker/support/PromptInput.h"
#include "tests/locker/support/Steps.h"

#include "locker/tabs/ClosingMail.h"
#include "locker/tabs/LogTab.h"
#include "platform/testing/UserClick.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/EditField.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/StatusItem.h"

#include <QSystemTrayIcon>

#include <functional>
#include <vector>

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
  void storeMailSettings(int port, bool hiddenAtLaunch = false) {
    locker::LockerSettings record = locker::LockerSettings::firstRun(app.prefsFilePath());
    record.password = settingstest::storedPassword();
    record.logOn = true;
    record.mailOn = true;
    record.mailOnQuit = true;
    record.smtpServer = "127.0.0.1";
    record.smtpPort = port;
    record.mailRecipients = "me@example.org,  you@example.net ";
    record.hideAtLaunch = hiddenAtLaunch ? 1 : 0;
    lockertest::storeRecord(record);
  }
  static bool mainShown() { return MainWin::exists() && MainWin::instance().Visible(); }
  static bool quitTimerRuns() {
    if (!MainWin::exists()) return false;
    const platform::Timer& timer = MainWin::instance().tab<locker::LogTab>().quitMailTimer;
    return timer.Mode() == platform::Timer::kModeMultiple;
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
        app.eventLog() = locker::EventLog(kLog);
        // What the password prompt's Enter does for a quit.
        cancelled = !app.Quit(0);
        heldWhileSending = app.isRunning() && quitTimerRuns();
      });
  steps.start();
  EXPECT_EQ(app.run(), 0);
  EXPECT_TRUE(steps.finished()) << "stuck at " << steps.stuckAt();
  EXPECT_TRUE(cancelled) << "the first quit is held back";
  EXPECT_TRUE(heldWhileSending);
  EXPECT_TRUE(app.mailer()->closingMailEnded);

  const auto received = server.messages();
  ASSERT_EQ(received.size(), 1u) << "sent before the program ended";
  const MailServer::Message& mail = received[0];
  EXPECT_EQ(headerOf(mail.data, "Subject"), "Vorsel Log Closing Update");
  EXPECT_EQ(headerOf(mail.data, "X-Mailer"), "Vorsel Log Mailer");
  EXPECT_EQ(headerOf(mail.data, "From"), "me@example.org") << "one sender";
  EXPECT_EQ(mail.strict.error, "");
  EXPECT_EQ(mail.strict.from, std::vector<std::string>{"me@example.org"});
  EXPECT_EQ(mail.strict.to, (std::vector<std::string>{"me@example.org", "you@example.net"}));
  EXPECT_FALSE(mail.strict.date.empty());
  EXPECT_FALSE(mail.strict.messageId.empty());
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
            app.eventLog() = locker::EventLog(kLog);
            app.mailAlert("1/2/25 - 9:01 AM\tXTerm\tbash\tBlocked");
          })
      .then(
          "the alert", [&] { return server.messages().size() == 1 && !app.mailer()->Sending(); },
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
        app.eventLog() = locker::EventLog(kLog);
        cancelled = !app.Quit(0);
      });
  steps.start();
  testing::internal::CaptureStderr();
  EXPECT_EQ(app.run(), 0);
  const std::string journal = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(steps.finished()) << "stuck at " << steps.stuckAt();
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(app.mailer()->closingMailEnded);
  EXPECT_TRUE(lockertest::textsBesideTrayNotice(dialogs).isEmpty()) << "mail failures are silent";
  // The log goes with the program: the failure stays in the session's journal.
  EXPECT_NE(journal.find("Vorsel: the closing log mail to 127.0.0.1 was not sent: "),
            std::string::npos)
      << journal;
}

// A server that stops answering cannot hold the quit: the mail is given up
// when its time is out (shortened here), the event log says so, and the
// program ends, whatever the stall. Meanwhile the quit prompt says the log
// is being sent.
TEST_F(ClosingMailTest, AStallingServerCannotHoldTheQuit) {
  for (const char* stall : {"connect", "data", "quit"}) {
    SCOPED_TRACE(stall);
    resetApp();
    app.createMailSocket();
    app.quitMailLimit = std::chrono::seconds(2);
    MailServer server({"--stall", stall});
    storeMailSettings(server.port());
    QString promptText;
    QString trayTip;
    Steps steps;
    steps
        .then(
            "the main window", [] { return mainShown(); },
            [&] {
              app.eventLog() = locker::EventLog(kLog);
              app.quitWithPassword();
            })
        .then(
            "the quit prompt", [] { return locker::PasswordPrompt::exists(); },
            [&] {
              lockertest::enterInPrompt(QString::fromUtf8(lockertest::kPassword));
              if (locker::PasswordPrompt::exists())
                promptText = locker::PasswordPrompt::instance().purposeText->Text();
              trayTip = app.statusMenu().icon->trayIcon()->toolTip();
            });
    steps.start();
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(steps.finished()) << "stuck at " << steps.stuckAt();
    EXPECT_TRUE(app.mailer()->closingMailEnded);
    if (std::string(stall) != "quit") {
      EXPECT_EQ(promptText, "Sending the log by e-mail before quitting...");
      EXPECT_EQ(trayTip, "Vorsel is sending its log by e-mail before it quits.");
      EXPECT_NE(app.eventLog().text().find("\tLog mail\t127.0.0.1\tNot sent: "), std::string::npos);
    }
    app.quitMailLimit = locker::kQuitMailLimit;
  }
}

// A session that ends while a quit already waits for its closing mail waits
// for that mail: the log goes out once.
TEST_F(ClosingMailTest, TheSessionEndDuringAQuitsMailSendsItOnce) {
  MailServer server;
  storeMailSettings(server.port());
  Steps steps;
  steps.then(
      "the main window", [] { return mainShown(); },
      [&] {
        app.eventLog() = locker::EventLog(kLog);
        app.Quit(0);
        ASSERT_TRUE(app.closingMailUnderWay());
        lockertest::endLockerSession();
      });
  steps.start();
  EXPECT_EQ(app.run(), 0);
  EXPECT_TRUE(steps.finished()) << "stuck at " << steps.stuckAt();
  EXPECT_EQ(server.messages().size(), 1u);
}

// The session ending (SIGTERM at logout) sends the closing mail too, and
// waits for it at most its limit, with or without a main window.
TEST_F(ClosingMailTest, TheSessionEndSendsTheClosingMail) {
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "started hidden" : "window shown");
    resetApp();
    app.createMailSocket();
    MailServer server;
    storeMailSettings(server.port(), hidden);
    Steps steps;
    steps.then(
        "the settings", [&] { return hidden ? !MainWin::exists() : mainShown(); },
        [&] {
          app.eventLog() = locker::EventLog(kLog);
          lockertest::endLockerSession();
        });
    steps.start();
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(steps.finished()) << "stuck at " << steps.stuckAt();
    const auto received = server.messages();
    ASSERT_EQ(received.size(), 1u) << "sent before the program ended";
    EXPECT_EQ(headerOf(received[0].data, "Subject"), "Vorsel Log Closing Update");
  }
}

// Where the session's end finds the program: a modal window or message that
// is up, with the code that showed it still waiting.
struct ModalCase {
  const char* what;
  bool passwordSet;
  // Brings the modal up and ends the session from within it through `end`.
  std::function<void(platform::testing::DialogResponderScope&, Steps&,
                     const std::function<void()>& end)>
      arrange;
};

// Ends the session from inside the next message, whose text must be `text`.
void endInMessage(platform::testing::DialogResponderScope& dialogs, const QString& text,
                  const std::function<void()>& end) {
  dialogs.answerWith([text, end](const platform::DialogRequest& request) {
    EXPECT_EQ(request.text, text);
    end();
    return platform::DialogAnswer::Button(0);
  });
}

// A session that ends while any of the locker's modal windows is up still
// sends the closing mail, the Log tab's settings read as they were stored.
TEST_F(ClosingMailTest, TheSessionEndMailsWhateverModalIsUp) {
  const QString trayNotice = "Vorsel cannot load menubar control because Cocoa is not loaded.";
  ASSERT_FALSE(platform::StatusItem::available()) << "the start-up notice needs no tray";
  const std::vector<ModalCase> cases = {
      {"the start-up notice", true,
       [&](auto& dialogs, Steps&, const auto& end) { endInMessage(dialogs, trayNotice, end); }},
      {"the first-run message", false,
       [&](auto& dialogs, Steps&, const auto& end) {
         dialogs.answerButton("OK");  // the start-up notice
         endInMessage(dialogs, "You must set a new password before you continue.", end);
       }},
      {"the new-password window", false,
       [](auto&, Steps& steps, const auto& end) {
         steps.then(
             "the new-password window", [] { return locker::NewPasswordWindow::exists(); }, end);
       }},
      {"the refusal over the new-password window", false,
       [](auto& dialogs, Steps& steps, const auto& end) {
         steps.then(
             "the new-password window", [] { return locker::NewPasswordWindow::exists(); },
             [&dialogs, end] {
               endInMessage(dialogs, "You must set a password to continue.", end);
               platform::testing::clickLikeUser(
                   *locker::NewPasswordWindow::instance().cancelButton);
             });
       }},
      {"the quit prompt", true,
       [this](auto&, Steps& steps, const auto& end) {
         steps
             .then(
                 "the main window", [] { return mainShown(); }, [this] { app.quitWithPassword(); })
             .then(
                 "the quit prompt", [] { return locker::PasswordPrompt::exists(); }, end);
       }},
  };
  for (const ModalCase& c : cases) {
    SCOPED_TRACE(c.what);
    resetApp();
    app.createMailSocket();
    MailServer server;
    storeMailSettings(server.port());
    if (!c.passwordSet) {
      locker::LockerSettings record = lockertest::storedSettings();
      record.password.clear();
      lockertest::storeRecord(record);
    }
    platform::testing::DialogResponderScope dialogs;
    Steps steps;
    bool ended = false;
    c.arrange(dialogs, steps, [&] {
      ended = true;
      app.eventLog() = locker::EventLog(kLog);
      lockertest::endLockerSession();
    });
    steps.start();
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(ended) << "stuck at " << steps.stuckAt();
    const auto received = server.messages();
    ASSERT_EQ(received.size(), 1u) << "sent before the program ended";
    EXPECT_EQ(headerOf(received[0].data, "Subject"), "Vorsel Log Closing Update");
    for (platform::Window* window : platform::Window::OpenWindows()) window->Close();
    platform::testing::pumpEvents(0);
  }
}

// At logout a server that stops answering holds the end no longer than the
// session end's limit (shortened where the server is silent). The failure
// is logged with what the server last said: a server closing after its
// refusal (it never answers QUIT here) is recorded as refusing, not as silent.
TEST_F(ClosingMailTest, AStallingServerCannotHoldTheSessionEnd) {
  struct Case {
    QStringList serverOptions;
    std::chrono::seconds limit;
    const char* reason;
  };
  const Case cases[] = {
      {{"--stall", "data"}, std::chrono::seconds(1), "the server did not answer in time"},
      {{"--stall", "quit", "--reject", "me@example.org", "--reject", "you@example.net"},
       locker::kSessionEndMailLimit,
       "the server refused the recipient: 550 5.1.1 No such user here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    resetApp();
    app.createMailSocket();
    app.sessionEndMailLimit = c.limit;
    MailServer server(c.serverOptions);
    storeMailSettings(server.port(), /*hiddenAtLaunch=*/true);
    Steps steps;
    steps.then(
        "the settings", [&] { return app.settings().value().mailOn; },
        [&] {
          app.eventLog() = locker::EventLog(kLog);
          lockertest::endLockerSession();
        });
    steps.start();
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.run(), 0);
    const std::string journal = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(steps.finished()) << "stuck at " << steps.stuckAt();
    EXPECT_TRUE(app.mailer()->closingMailEnded);
    EXPECT_NE(
        app.eventLog().text().find(std::string("\tLog mail\t127.0.0.1\tNot sent: ") + c.reason),
        std::string::npos)
        << app.eventLog().text();
    EXPECT_NE(journal.find(std::string("Vorsel: the closing log mail to 127.0.0.1 was not sent: ") +
                           c.reason + "\n"),
              std::string::npos)
        << journal;
    app.sessionEndMailLimit = locker::kSessionEndMailLimit;
  }
}

// An empty port field means the default port, and says so.
TEST_F(ClosingMailTest, AnEmptyPortFieldSendsToPort25) {
  app.eventLog() = locker::EventLog(kLog);
  locker::LogTab& logTab = mainWin().tab<locker::LogTab>();
  logTab.mailOnBox->SetValue(true);
  logTab.mailOnQuitBox->SetValue(true);
  logTab.smtpServerField->SetText("127.0.0.1");
  logTab.recipientsField->SetText("me@example.org");
  logTab.portField->SetText("");
  app.mailClosingLog();
  logTab.quitMailTimer.SetMode(platform::Timer::kModeOff);  // no quit outside a run
  EXPECT_EQ(app.mailer()->Port, 25);
  EXPECT_EQ(logTab.portField->Text(), "25");
  EXPECT_EQ(app.settings().value().smtpPort, 25) << "the field's own handler ran";
}

}  // namespace
