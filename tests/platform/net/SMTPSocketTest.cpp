#include "platform/net/SMTPSocket.h"

#include "Patience.h"
#include "platform/testing/EventPump.h"
#include "tests/smtp/LoopbackSmtpServer.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>

#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::EmailMessage;
using platform::SMTPSocket;

EmailMessage messageTo(const std::string& recipient, const std::string& subject) {
  EmailMessage message;
  message.FromAddress = "locker@example.org";
  message.Subject = subject;
  message.BodyPlainText = "\rone\ttwo\r.three";
  message.Headers.AppendHeader("X-Mailer", "Test Mailer");
  message.AddRecipient(recipient);
  return message;
}

// A socket with its events recorded in order.
struct Client {
  SMTPSocket socket;
  std::vector<std::string> events;
  std::vector<int> errors;
  std::vector<std::string> reasons;

  explicit Client(int port) {
    socket.Address = "127.0.0.1";
    socket.Port = port;
    socket.Error = [this](int code, std::string reason) {
      events.push_back("Error");
      errors.push_back(code);
      reasons.push_back(std::move(reason));
    };
    socket.MailSent = [this] { events.push_back("MailSent"); };
    socket.MessageSent = [this](const EmailMessage& message) {
      events.push_back("MessageSent " + message.Subject);
    };
    socket.MessageRefused = [this](const EmailMessage& message, int code, std::string reason) {
      events.push_back("MessageRefused " + message.Subject);
      errors.push_back(code);
      reasons.push_back(std::move(reason));
    };
    socket.RecipientRefused = [this](const EmailMessage& message, std::string recipient,
                                     std::string reason) {
      events.push_back("RecipientRefused " + message.Subject + " " + recipient);
      reasons.push_back(std::move(reason));
    };
  }
  // Waits until a send has ended with MailSent or Error.
  bool sendAndWait() {
    events.clear();
    errors.clear();
    reasons.clear();
    socket.SendMail();
    return platform::testing::pumpUntil(
        [this] {
          return !events.empty() && (events.back() == "MailSent" || events.back() == "Error");
        },
        kPatienceMs);
  }
};

TEST(SMTPSocket, SendsTheQueueInOrderOverOneSend) {
  LoopbackSmtpServer server;
  Client client(server.port());
  client.socket.AppendMessage(messageTo("first@example.org", "One"));
  client.socket.AppendMessage(messageTo("Second <second@example.org>", "Two"));
  ASSERT_TRUE(client.sendAndWait());

  EXPECT_EQ(client.events,
            (std::vector<std::string>{"MessageSent One", "MessageSent Two", "MailSent"}));
  EXPECT_EQ(client.socket.MessageCount(), 0u);
  const auto received = server.messages();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].mailFrom, "locker@example.org");
  EXPECT_EQ(received[0].rcptTos, std::vector<std::string>{"first@example.org"});
  EXPECT_EQ(received[1].rcptTos, std::vector<std::string>{"second@example.org"});
  const std::string& data = received[0].data;
  EXPECT_NE(data.find("Subject: One\r\n"), std::string::npos);
  EXPECT_NE(data.find("X-Mailer: Test Mailer\r\n"), std::string::npos);
  EXPECT_NE(data.find("Date: "), std::string::npos);
  EXPECT_NE(data.find("Message-ID: <"), std::string::npos);
  // The dot that begins a line arrives as it was sent (libcurl stuffs it).
  EXPECT_NE(data.find("\r\n\r\n\r\none\ttwo\r\n.three"), std::string::npos) << data;
}

TEST(SMTPSocket, AnEmptyQueueStillEndsWithMailSent) {
  LoopbackSmtpServer server;
  Client client(server.port());
  ASSERT_TRUE(client.sendAndWait());
  EXPECT_EQ(client.events, std::vector<std::string>{"MailSent"});
}

TEST(SMTPSocket, AServerThatCannotBeReachedKeepsTheMessageQueued) {
  Client client(closedLoopbackPort());
  client.socket.AppendMessage(messageTo("first@example.org", "One"));
  ASSERT_TRUE(client.sendAndWait());
  EXPECT_EQ(client.events, std::vector<std::string>{"Error"});
  EXPECT_EQ(client.errors, std::vector<int>{CURLE_COULDNT_CONNECT});
  EXPECT_EQ(client.socket.MessageCount(), 1u);

  // Reached later, the same queue goes out.
  LoopbackSmtpServer server;
  client.socket.Port = server.port();
  ASSERT_TRUE(client.sendAndWait());
  EXPECT_EQ(client.events, (std::vector<std::string>{"MessageSent One", "MailSent"}));
  EXPECT_EQ(server.messages().size(), 1u);
}

// A recipient the server refuses costs only itself; a message refused for
// good (every recipient, or its size at the end of its text) leaves the
// queue with the server's own words, and the mail behind it still goes out
// in the same send.
TEST(SMTPSocket, RefusalsCostOnlyWhatWasRefused) {
  LoopbackSmtpServer server({"--reject", "nobody@example.org", "--max-size", "4000"});
  Client client(server.port());
  EmailMessage shared = messageTo("first@example.org", "Shared");
  shared.AddRecipient("nobody@example.org");
  shared.AddRecipient("Second <second@example.org>");
  client.socket.AppendMessage(shared);
  client.socket.AppendMessage(messageTo("nobody@example.org", "Nobody"));
  EmailMessage big = messageTo("first@example.org", "Big");
  big.BodyPlainText = std::string(8000, 'x');
  client.socket.AppendMessage(big);
  client.socket.AppendMessage(messageTo("first@example.org", "Behind"));
  ASSERT_TRUE(client.sendAndWait());

  EXPECT_EQ(client.events, (std::vector<std::string>{
                               "RecipientRefused Shared nobody@example.org",
                               "MessageSent Shared",
                               "RecipientRefused Nobody nobody@example.org",
                               "MessageRefused Nobody",
                               "MessageRefused Big",
                               "MessageSent Behind",
                               "MailSent",
                           }));
  ASSERT_EQ(client.reasons.size(), 4u);
  EXPECT_EQ(client.reasons[0], "550 5.1.1 No such user here");
  EXPECT_EQ(client.reasons[2], "the server refused every recipient");
  EXPECT_EQ(client.reasons[3], "the server refused the message: 552 Error: Too much mail data");
  EXPECT_EQ(client.socket.MessageCount(), 0u);

  const auto received = server.messages();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].rcptTos,
            (std::vector<std::string>{"first@example.org", "second@example.org"}));
  EXPECT_NE(received[1].data.find("Subject: Behind\r\n"), std::string::npos);
}

// Values that would end their header line never reach the server: a
// recipient holding one is left out, and the others still get the message.
TEST(SMTPSocket, HeaderInjectionNeverReachesTheServer) {
  LoopbackSmtpServer server;
  Client client(server.port());
  const std::string forged = "first@example.org\r\nRCPT TO:<spy@example.com>";
  client.socket.AppendMessage(messageTo("first@example.org", "Hi\r\nBcc: spy@example.com"));
  client.socket.AppendMessage(messageTo(forged, "Alone"));
  EmailMessage mixed = messageTo("second@example.org", "Mixed");
  mixed.AddRecipient(forged);
  client.socket.AppendMessage(mixed);
  ASSERT_TRUE(client.sendAndWait());

  EXPECT_EQ(client.events, (std::vector<std::string>{
                               "MessageRefused Hi\r\nBcc: spy@example.com",
                               "RecipientRefused Alone " + forged,
                               "MessageRefused Alone",
                               "RecipientRefused Mixed " + forged,
                               "MessageSent Mixed",
                               "MailSent",
                           }));
  EXPECT_EQ(client.errors,
            (std::vector<int>{SMTPSocket::kMessageRefused, SMTPSocket::kMessageRefused}));
  EXPECT_EQ(client.socket.MessageCount(), 0u);
  const auto received = server.messages();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].rcptTos, std::vector<std::string>{"second@example.org"});
  EXPECT_EQ(received[0].data.find("spy@"), std::string::npos) << received[0].data;
}

TEST(SMTPSocket, AnAddressThatIsNoHostIsRefusedBeforeConnecting) {
  Client client(25);
  client.socket.Address = "127.0.0.1/evil?x";
  client.socket.AppendMessage(messageTo("first@example.org", "One"));
  ASSERT_TRUE(client.sendAndWait());
  EXPECT_EQ(client.errors, std::vector<int>{SMTPSocket::kBadServer});
  EXPECT_EQ(client.socket.MessageCount(), 1u);
}

TEST(SMTPSocket, LogsInOverStartTlsWhenTheServerOffersIt) {
  LoopbackSmtpServer server({"--tls", "--login", "locker", "mail secret"});
  Client client(server.port());
  client.socket.CertificateAuthorities = server.certificate();
  client.socket.Username = "locker";
  client.socket.Password = "mail secret";
  client.socket.AppendMessage(messageTo("first@example.org", "One"));
  ASSERT_TRUE(client.sendAndWait());
  EXPECT_EQ(client.events, (std::vector<std::string>{"MessageSent One", "MailSent"}));
  const auto received = server.messages();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_TRUE(received[0].tls);
  EXPECT_EQ(received[0].login, "locker");
  for (const auto& attempt : server.authAttempts()) EXPECT_TRUE(attempt.tls);
}

TEST(SMTPSocket, WithoutLoginTheMailStillGoesOverStartTls) {
  LoopbackSmtpServer server({"--tls"});
  Client client(server.port());
  client.socket.CertificateAuthorities = server.certificate();
  client.socket.AppendMessage(messageTo("first@example.org", "One"));
  ASSERT_TRUE(client.sendAndWait());
  ASSERT_EQ(server.messages().size(), 1u);
  EXPECT_TRUE(server.messages()[0].tls);
}

// A certificate that cannot be verified ends the send: it never falls back
// to clear text.
TEST(SMTPSocket, AnUntrustedCertificateIsNoReasonToGoPlain) {
  LoopbackSmtpServer server({"--tls", "--login", "locker", "mail secret"});
  Client client(server.port());
  client.socket.Username = "locker";
  client.socket.Password = "mail secret";
  client.socket.AppendMessage(messageTo("first@example.org", "One"));
  ASSERT_TRUE(client.sendAndWait());
  EXPECT_EQ(client.events, std::vector<std::string>{"Error"});
  EXPECT_TRUE(server.authAttempts().empty());
  EXPECT_TRUE(server.messages().empty());
}

// Any process of this machine may listen on a port of 127.0.0.1: a server
// there that offers no STARTTLS gets no login either. The mail stays queued
// with why; without a login it goes out.
TEST(SMTPSocket, ALoginIsNeverSentInClearTextEvenOnLoopback) {
  LoopbackSmtpServer server({"--login", "locker", "mail secret"});
  Client client(server.port());
  client.socket.Username = "locker";
  client.socket.Password = "mail secret";
  client.socket.AppendMessage(messageTo("first@example.org", "One"));
  ASSERT_TRUE(client.sendAndWait());
  EXPECT_EQ(client.errors, std::vector<int>{CURLE_USE_SSL_FAILED});
  EXPECT_EQ(client.reasons,
            std::vector<std::string>{"the server offers no TLS, and a login goes only over TLS"});
  EXPECT_TRUE(server.authAttempts().empty());
  EXPECT_TRUE(server.messages().empty());
  EXPECT_EQ(client.socket.MessageCount(), 1u);
}

TEST(SMTPSocket, AWrongPasswordEndsTheSendWithTheServersAnswer) {
  LoopbackSmtpServer server({"--tls", "--login", "locker", "mail secret"});
  Client client(server.port());
  client.socket.CertificateAuthorities = server.certificate();
  client.socket.Username = "locker";
  client.socket.Password = "wrong";
  client.socket.AppendMessage(messageTo("first@example.org", "One"));
  ASSERT_TRUE(client.sendAndWait());
  EXPECT_EQ(client.errors, std::vector<int>{CURLE_LOGIN_DENIED});
  EXPECT_EQ(client.reasons,
            std::vector<std::string>{"the server refused the login: 535 5.7.8 Authentication "
                                     "credentials invalid"});
  EXPECT_TRUE(server.messages().empty());
  EXPECT_EQ(client.socket.MessageCount(), 1u) << "the message is not at fault";
}

// A server that stops answering ends the send within the stall time, and
// closing the connection never waits long for a QUIT that is not answered:
// a second send does not hang behind the first one's teardown. Each wait
// here is far shorter than libcurl's own two-minute default.
TEST(SMTPSocket, AStallingServerCannotHoldASend) {
  struct Case {
    const char* stall;
    bool delivered;
  };
  for (const Case& c : {Case{"connect", false}, Case{"data", false}, Case{"quit", true}}) {
    SCOPED_TRACE(c.stall);
    LoopbackSmtpServer server({"--stall", c.stall});
    Client client(server.port());
    client.socket.StallTimeout = std::chrono::seconds(1);
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      client.socket.AppendMessage(messageTo("first@example.org", "One"));
      ASSERT_TRUE(client.sendAndWait());
      const std::vector<std::string> expected =
          c.delivered ? std::vector<std::string>{"MessageSent One", "MailSent"}
                      : std::vector<std::string>{"Error"};
      EXPECT_EQ(client.events, expected) << ::testing::PrintToString(client.reasons);
    }
  }
}

// Giving up a send cuts the connection at once, whatever the server does;
// the message stays queued. Until then the socket tells why the send has
// not ended: the refusal the server is closing after (here, QUIT is never
// answered), or that it has not answered.
TEST(SMTPSocket, AbortEndsASendUnderWay) {
  struct Case {
    QStringList serverOptions;
    const char* recipient;
    const char* stallReason;
  };
  const Case cases[] = {
      {{"--stall", "connect"}, "first@example.org", "the server did not answer in time"},
      {{"--stall", "data"}, "first@example.org", "the server did not answer in time"},
      {{"--stall", "quit", "--reject", "nobody@example.org"},
       "nobody@example.org",
       "the server refused the recipient: 550 5.1.1 No such user here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serverOptions.join(' ').toStdString());
    LoopbackSmtpServer server(c.serverOptions);
    Client client(server.port());
    client.socket.AppendMessage(messageTo(c.recipient, "One"));
    client.socket.SendMail();
    ASSERT_TRUE(platform::testing::pumpUntil(
        [&] { return client.socket.Sending() && client.socket.StallReason() == c.stallReason; },
        kPatienceMs))
        << client.socket.StallReason();
    client.socket.Abort();
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return !client.events.empty(); }, kPatienceMs));
    EXPECT_EQ(client.events, std::vector<std::string>{"Error"});
    EXPECT_EQ(client.errors, std::vector<int>{SMTPSocket::kGaveUp});
    EXPECT_EQ(client.socket.MessageCount(), 1u);
  }
}

// A server that accepts the connection and never greets: the socket goes
// away without waiting for it and raises nothing afterwards.
TEST(SMTPSocket, GoingAwayStopsASendUnderWay) {
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  bool raised = false;
  {
    auto socket = std::make_unique<SMTPSocket>();
    socket->Address = "127.0.0.1";
    socket->Port = silent.serverPort();
    socket->Error = [&raised](int, std::string) { raised = true; };
    socket->MailSent = [&raised] { raised = true; };
    socket->AppendMessage(messageTo("first@example.org", "One"));
    socket->SendMail();
    ASSERT_TRUE(
        platform::testing::pumpUntil([&] { return silent.hasPendingConnections(); }, kPatienceMs));
    EXPECT_TRUE(socket->Sending());
  }
  platform::testing::pumpEvents(50);
  EXPECT_FALSE(raised);
}

}  // namespace
