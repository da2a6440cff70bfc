#include "MailServer.h"
#include "SettingsFixture.h"

#include <memory>

namespace {

using settingstest::bodyOf;
using settingstest::headerOf;
using settingstest::kPatienceMs;
using settingstest::MailServer;
using settingstest::SettingsTest;

const std::string kBlocked = "1/2/25 - 9:01 AM\tXTerm\tbash\tBlocked";

// Alert settings as the Log tab leaves them, aimed at `port` of loopback.
class AlertMailTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    alertSettings();
  }
  void alertSettings() {
    app.eventLog() = locker::EventLog("\r" + kBlocked);
    app.settings().edit([&](locker::LockerSettings& s) {
      s.smtpServer = "127.0.0.1";
      s.mailRecipients = "me@example.org, you@example.net";
      s.smtpLogin = false;
      s.smtpUser.clear();
      s.smtpPassword.clear();
    });
    app.createMailSocket();
  }
  locker::LogSMTPSocket& socket() { return *app.mailer(); }
  bool sendEnded() const { return !app.mailer()->Sending() && app.mailer()->waitingAlerts == 0; }
};

TEST_F(AlertMailTest, AnAlertCarriesOneRecordToEveryAddress) {
  MailServer server;
  app.settings().edit([&](locker::LockerSettings& s) { s.smtpPort = server.port(); });
  // What the count is right after the server took the message.
  int countAfterMessage = 99;
  const auto messageSent = socket().MessageSent;
  socket().MessageSent = [&](const platform::EmailMessage& message) {
    messageSent(message);
    countAfterMessage = app.mailer()->waitingAlerts;
  };

  app.mailAlert(kBlocked);
  EXPECT_EQ(app.mailer()->waitingAlerts, 0);
  ASSERT_TRUE(platform::testing::pumpUntil(
      [&] { return server.messages().size() == 1 && countAfterMessage != 99 && sendEnded(); },
      kPatienceMs));
  EXPECT_EQ(countAfterMessage, -1) << "sent at once, then counted off";
  EXPECT_FALSE(app.mailer()->closingMailEnded) << "an alert is not the closing mail";

  const MailServer::Message mail = server.messages()[0];
  EXPECT_EQ(mail.mailFrom, "me@example.org");
  EXPECT_EQ(mail.rcptTos, (std::vector<std::string>{"me@example.org", "you@example.net"}));
  EXPECT_EQ(headerOf(mail.data, "Subject"), "Vorsel Log Alert");
  EXPECT_EQ(headerOf(mail.data, "X-Mailer"), "Vorsel Log Mailer");
  EXPECT_EQ(headerOf(mail.data, "From"), "me@example.org") << "one sender";
  EXPECT_EQ(headerOf(mail.data, "To"), "me@example.org, you@example.net");
  EXPECT_EQ(bodyOf(mail.data), kBlocked + "\r\n");
  // A mail reader's strict parse finds nothing wrong.
  EXPECT_EQ(mail.strict.error, "");
  EXPECT_EQ(mail.strict.from, std::vector<std::string>{"me@example.org"});
  EXPECT_EQ(mail.strict.to, (std::vector<std::string>{"me@example.org", "you@example.net"}));
  EXPECT_FALSE(mail.strict.date.empty());
  EXPECT_FALSE(mail.strict.messageId.empty());
  EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(AlertMailTest, AlertsWaitForTheNetworkAndGoTogether) {
  MailServer server;
  app.settings().edit([&](locker::LockerSettings& s) { s.smtpPort = server.port(); });
  setNetwork(false);
  app.mailAlert(kBlocked);
  app.mailAlert("1/2/25 - 9:02 AM\tXTerm\tbash\tPassed");
  EXPECT_EQ(app.mailer()->waitingAlerts, 2);
  EXPECT_EQ(socket().MessageCount(), 2u);

  locker::MailQueueTimer queueTimer(socket());
  queueTimer.fireNow();  // still offline: nothing moves
  platform::testing::pumpEvents(50);
  EXPECT_EQ(socket().MessageCount(), 2u);

  setNetwork(true);
  queueTimer.fireNow();
  ASSERT_TRUE(platform::testing::pumpUntil(
      [&] { return server.messages().size() == 2 && sendEnded(); }, kPatienceMs));
  EXPECT_EQ(bodyOf(server.messages()[1].data), "1/2/25 - 9:02 AM\tXTerm\tbash\tPassed\r\n");
  EXPECT_EQ(socket().MessageCount(), 0u);
}

TEST_F(AlertMailTest, AnAlertThatCannotBeMailedIsDroppedSilently) {
  struct Case {
    const char* what;
    void (*settings)(locker::App&);
  };
  const Case cases[] = {
      {"no server",
       [](locker::App& a) {
         a.settings().edit([&](locker::LockerSettings& s) { s.smtpServer.clear(); });
       }},
      {"login without user",
       [](locker::App& a) {
         a.settings().edit([&](locker::LockerSettings& s) {
           s.smtpLogin = true;
           s.smtpPassword = "mail secret";
         });
       }},
      {"login without password",
       [](locker::App& a) {
         a.settings().edit([&](locker::LockerSettings& s) {
           s.smtpLogin = true;
           s.smtpUser = "me";
         });
       }},
      {"empty log", [](locker::App& a) { a.eventLog().clear(); }},
      {"no recipient",
       [](locker::App& a) {
         a.settings().edit([&](locker::LockerSettings& s) { s.mailRecipients.clear(); });
       }},
  };
  setNetwork(false);  // anything accepted would stay queued and counted
  for (const Case& c : cases) {
    alertSettings();
    c.settings(app);
    app.mailAlert(kBlocked);
    EXPECT_EQ(app.mailer()->waitingAlerts, 0) << c.what;
    EXPECT_EQ(socket().MessageCount(), 0u) << c.what;
  }
  EXPECT_TRUE(dialogs.texts().isEmpty());
}

// Port 0 is the default port; a login reaches the socket only while the
// server needs one, so no later server gets an earlier one's credentials.
TEST_F(AlertMailTest, TheSocketTakesThePortAndOnlyTheLoginAskedFor) {
  setNetwork(false);
  app.settings().edit([&](locker::LockerSettings& s) {
    s.smtpPort = 0;
    s.smtpLogin = true;
    s.smtpUser = "me";
    s.smtpPassword = "mail secret";
  });
  app.mailAlert(kBlocked);
  EXPECT_EQ(socket().Port, 25);
  EXPECT_EQ(socket().Username, "me");
  EXPECT_EQ(socket().Password, "mail secret");

  app.settings().edit([&](locker::LockerSettings& s) {
    s.smtpServer = "other.example.org";
    s.smtpPort = 587;
    s.smtpLogin = false;
  });
  app.mailAlert(kBlocked);
  EXPECT_EQ(socket().Address, "other.example.org");
  EXPECT_EQ(socket().Port, 587);
  EXPECT_EQ(socket().Username, "");
  EXPECT_EQ(socket().Password, "");
}

// A login goes out inside STARTTLS; the test's own authority is the one
// trusted.
TEST_F(AlertMailTest, TheLoginGoesInsideTls) {
  MailServer server({"--tls", "--login", "locker", "mail secret"});
  app.settings().edit([&](locker::LockerSettings& s) {
    s.smtpPort = server.port();
    s.smtpLogin = true;
    s.smtpUser = "locker";
    s.smtpPassword = "mail secret";
  });
  socket().CertificateAuthorities = server.certificate();
  app.mailAlert(kBlocked);
  ASSERT_TRUE(platform::testing::pumpUntil(
      [&] { return server.messages().size() == 1 && sendEnded(); }, kPatienceMs));
  EXPECT_TRUE(server.messages()[0].tls);
  EXPECT_EQ(server.messages()[0].login, "locker");
  for (const auto& attempt : server.authAttempts()) EXPECT_TRUE(attempt.tls);
}

// A send that fails ends the count, shows nothing and is written to the
// event log with its reason: a server not reached, a login refused (the
// password never appears), a login the server would get without TLS, a
// server that stops answering.
TEST_F(AlertMailTest, AFailedSendIsLoggedWithItsReason) {
  struct Case {
    const char* what;
    QStringList serverOptions;  // empty: no server listens
    const char* reasonPart;
  };
  const std::vector<Case> cases = {
      {"no server", {}, "connect"},
      {"wrong login",
       {"--tls", "--login", "locker", "right"},
       "the server refused the login: 535 5.7.8 Authentication credentials invalid"},
      {"login without TLS",
       {"--login", "locker", "mail secret"},
       "the server offers no TLS, and a login goes only over TLS"},
      {"stalls after DATA", {"--stall", "data"}, "imeout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    alertSettings();
    app.settings().edit([&](locker::LockerSettings& s) { s.logOn = true; });
    std::unique_ptr<MailServer> server;
    if (c.serverOptions.isEmpty()) {
      app.settings().edit([&](locker::LockerSettings& s) { s.smtpPort = closedLoopbackPort(); });
    } else {
      server = std::make_unique<MailServer>(c.serverOptions);
      app.settings().edit([&](locker::LockerSettings& s) { s.smtpPort = server->port(); });
    }
    // The login goes where the server asks for one.
    app.settings().edit([&](locker::LockerSettings& s) {
      s.smtpLogin = c.serverOptions.contains("--login");
      s.smtpUser = "locker";
      s.smtpPassword = "mail secret";
    });
    if (c.serverOptions.contains("--tls")) socket().CertificateAuthorities = server->certificate();
    socket().StallTimeout = std::chrono::seconds(1);
    bool failed = false;
    const auto error = socket().Error;
    socket().Error = [&](int code, std::string reason) {
      error(code, reason);
      failed = true;
    };
    app.mailAlert(kBlocked);
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return failed; }, kPatienceMs));
    EXPECT_EQ(app.mailer()->waitingAlerts, 0);
    EXPECT_FALSE(app.mailer()->closingMailEnded);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    const std::string record = app.eventLog().text().substr(app.eventLog().text().rfind('\r'));
    EXPECT_NE(record.find("\tLog mail\t127.0.0.1\tNot sent: "), std::string::npos) << record;
    EXPECT_NE(record.find(c.reasonPart), std::string::npos) << record;
    EXPECT_EQ(app.eventLog().text().find("mail secret"), std::string::npos);
    if (server) {
      EXPECT_TRUE(server->messages().empty());
    }
  }
}

// A recipient the server refuses, or one stored with a line break, costs
// only itself: the others get the alert, and the event log names each
// refusal. The first address the alert can go to sends it.
TEST_F(AlertMailTest, ARefusedRecipientIsLoggedAndTheOthersGetTheAlert) {
  MailServer server({"--reject", "nobody@example.org"});
  app.settings().edit([&](locker::LockerSettings& s) {
    s.smtpPort = server.port();
    s.logOn = true;
    s.mailRecipients =
        "evil@example.org\r\nRCPT TO:<spy@example.com>, me@example.org, nobody@example.org, "
        "you@example.net";
  });
  app.mailAlert(kBlocked);
  ASSERT_TRUE(platform::testing::pumpUntil(
      [&] { return server.messages().size() == 1 && sendEnded(); }, kPatienceMs));

  const MailServer::Message mail = server.messages()[0];
  EXPECT_EQ(mail.mailFrom, "me@example.org");
  EXPECT_EQ(mail.rcptTos, (std::vector<std::string>{"me@example.org", "you@example.net"}));
  EXPECT_EQ(headerOf(mail.data, "From"), "me@example.org");
  EXPECT_EQ(headerOf(mail.data, "To"), "me@example.org, nobody@example.org, you@example.net");
  EXPECT_EQ(mail.data.find("spy@"), std::string::npos);
  EXPECT_EQ(mail.strict.error, "");
  EXPECT_NE(
      app.eventLog().text().find("\tLog mail\t127.0.0.1\tNot sent to evil@example.org  RCPT "
                                 "TO:<spy@example.com>: the address holds a line break or control "
                                 "character"),
      std::string::npos)
      << app.eventLog().text();
  EXPECT_NE(app.eventLog().text().find(
                "\tLog mail\t127.0.0.1\tNot sent to nobody@example.org: 550 5.1.1 No "
                "such user here"),
            std::string::npos)
      << app.eventLog().text();
  EXPECT_TRUE(dialogs.texts().isEmpty());
}

// A message the server refuses for its size (at the end of its text) is
// logged as that and leaves the queue: the alerts behind it still go out.
TEST_F(AlertMailTest, AnAlertRefusedForItsSizeNeverHoldsUpTheOthers) {
  MailServer server({"--max-size", "2000"});
  app.settings().edit([&](locker::LockerSettings& s) {
    s.smtpPort = server.port();
    s.logOn = true;
  });
  setNetwork(false);
  app.mailAlert(std::string(3000, 'x'));
  app.mailAlert(kBlocked);
  setNetwork(true);
  locker::MailQueueTimer queueTimer(socket());
  queueTimer.fireNow();
  ASSERT_TRUE(platform::testing::pumpUntil(
      [&] { return server.messages().size() == 1 && sendEnded(); }, kPatienceMs));
  EXPECT_EQ(bodyOf(server.messages()[0].data), kBlocked + "\r\n");
  EXPECT_EQ(socket().MessageCount(), 0u);
  EXPECT_NE(app.eventLog().text().find(
                "\tLog mail\t127.0.0.1\tNot sent: the server refused the message: 552 "
                "Error: Too much mail data"),
            std::string::npos)
      << app.eventLog().text();
  EXPECT_EQ(app.eventLog().text().find("Weird"), std::string::npos);

  app.mailAlert("1/2/25 - 9:02 AM\tXTerm\tbash\tPassed");
  ASSERT_TRUE(platform::testing::pumpUntil(
      [&] { return server.messages().size() == 2 && sendEnded(); }, kPatienceMs));
}

}  // namespace
