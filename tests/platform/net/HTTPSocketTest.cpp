#include "platform/net/HTTPSocket.h"

#include "LoopbackHttpServer.h"
#include "platform/testing/EventPump.h"

#include "Patience.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QNetworkReply>
#include <QTcpServer>

#include <memory>
#include <optional>
#include <string>

namespace {

using platform::HTTPSocket;

struct Page {
  std::string url;
  int status;
  std::string content;
};

// A socket with its events recorded.
struct Client {
  HTTPSocket socket;
  std::vector<Page> pages;
  std::vector<int> errors;

  Client() {
    socket.PageReceived = [this](std::string url, int status, std::string content) {
      pages.push_back({std::move(url), status, std::move(content)});
    };
    socket.Error = [this](int code) { errors.push_back(code); };
  }
  bool answered() const { return !pages.empty() || !errors.empty(); }
  bool waitForAnswer() {
    return platform::testing::pumpUntil([this] { return answered(); }, kPatienceMs);
  }
};

TEST(HTTPSocket, SendsItsHeadersAndReceivesThePage) {
  LoopbackHttpServer server;
  server.answer("/version.txt", {200, "125\rrelease notes\n"});
  Client client;
  client.socket.SetRequestHeader("User-Agent", "QuillmarkAudio100");
  client.socket.SetRequestHeader("User-Agent", "QuillmarkAudio124");
  client.socket.SetRequestHeader("X-Check", "1");
  const std::string url = server.url("/version.txt");
  client.socket.Get(url);

  ASSERT_TRUE(client.waitForAnswer());
  ASSERT_EQ(client.pages.size(), 1u);
  EXPECT_TRUE(client.errors.empty());
  EXPECT_EQ(client.pages[0].url, url);
  EXPECT_EQ(client.pages[0].status, 200);
  EXPECT_EQ(client.pages[0].content, "125\rrelease notes\n");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].headers.value("user-agent"), "QuillmarkAudio124");
  EXPECT_EQ(server.requests()[0].headers.value("x-check"), "1");
}

TEST(HTTPSocket, ErrorStatusStillDeliversItsBody) {
  LoopbackHttpServer server;
  Client client;
  client.socket.Get(server.url("/missing"));
  ASSERT_TRUE(client.waitForAnswer());
  ASSERT_EQ(client.pages.size(), 1u);
  EXPECT_EQ(client.pages[0].status, 404);
  EXPECT_EQ(client.pages[0].content, "no such page");
}

// The version notice needs only the first line: the socket must not wait for
// the rest of a long page, here one that never ends.
TEST(HTTPSocket, MaximumBytesStopsReadingTheBody) {
  LoopbackHttpServer server;
  LoopbackHttpServer::Reply endless{200, "126\rmore text that is never needed"};
  endless.withheldBytes = 1'000'000;
  server.answer("/endless", endless);
  Client client;
  client.socket.MaximumBytes = 8;
  client.socket.Get(server.url("/endless"));
  ASSERT_TRUE(client.waitForAnswer());
  ASSERT_EQ(client.pages.size(), 1u);
  EXPECT_EQ(client.pages[0].status, 200);
  EXPECT_EQ(client.pages[0].content, "126\rmore");

  // A page shorter than the limit arrives whole.
  server.answer("/short", {200, "12"});
  client.pages.clear();
  client.socket.Get(server.url("/short"));
  ASSERT_TRUE(client.waitForAnswer());
  ASSERT_EQ(client.pages.size(), 1u);
  EXPECT_EQ(client.pages[0].content, "12");
}

TEST(HTTPSocket, RefusedConnectionIsAnError) {
  quint16 closedPort = 0;
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    closedPort = probe.serverPort();
  }
  Client client;
  client.socket.Get("http://127.0.0.1:" + std::to_string(closedPort) + "/version.txt");
  ASSERT_TRUE(client.waitForAnswer());
  EXPECT_TRUE(client.pages.empty());
  EXPECT_EQ(client.errors, std::vector<int>{QNetworkReply::ConnectionRefusedError});
}

TEST(HTTPSocket, ServerThatNeverAnswersTimesOut) {
  LoopbackHttpServer server;
  LoopbackHttpServer::Reply silent;
  silent.neverAnswer = true;
  server.answer("/silent", silent);
  Client client;
  client.socket.Timeout = std::chrono::milliseconds(200);
  client.socket.Get(server.url("/silent"));
  ASSERT_TRUE(client.waitForAnswer());
  EXPECT_TRUE(client.pages.empty());
  EXPECT_EQ(client.errors, std::vector<int>{QNetworkReply::TimeoutError});
}

TEST(HTTPSocket, FollowsRedirectsWithinTheSchemeOnly) {
  LoopbackHttpServer server;
  server.answer("/new", {200, "127"});
  LoopbackHttpServer::Reply moved{302, "moved"};
  moved.extraHeaders = "Location: " + QByteArray::fromStdString(server.url("/new")) + "\r\n";
  server.answer("/old", moved);
  Client client;
  client.socket.Get(server.url("/old"));
  ASSERT_TRUE(client.waitForAnswer());
  ASSERT_EQ(client.pages.size(), 1u);
  EXPECT_EQ(client.pages[0].url, server.url("/old"));
  EXPECT_EQ(client.pages[0].status, 200);
  EXPECT_EQ(client.pages[0].content, "127");

  // An https server would be another party; ftp is not spoken at all.
  for (const QByteArray scheme : {"https", "ftp"}) {
    LoopbackHttpServer::Reply toOtherScheme{302, "moved"};
    toOtherScheme.extraHeaders =
        "Location: " + scheme + "://127.0.0.1:" + QByteArray::number(server.port()) + "/new\r\n";
    server.answer("/elsewhere", toOtherScheme);
    Client refusing;
    refusing.socket.Get(server.url("/elsewhere"));
    ASSERT_TRUE(refusing.waitForAnswer());
    EXPECT_TRUE(refusing.pages.empty()) << scheme.toStdString();
    EXPECT_EQ(refusing.errors, std::vector<int>{QNetworkReply::InsecureRedirectError})
        << scheme.toStdString();
  }
  EXPECT_EQ(server.requests().size(), 4u);  // /old, /new and the two refused
}

// Files and other local schemes are never read through the socket, and the
// refusal arrives like any other answer, after Get has returned.
TEST(HTTPSocket, RefusesUrlsThatAreNotWebPages) {
  for (const std::string url :
       {"file:///etc/passwd", "qrc:/x", "data:text/plain,125", "http://", "not a url"}) {
    Client client;
    client.socket.Get(url);
    EXPECT_FALSE(client.answered()) << url;
    ASSERT_TRUE(client.waitForAnswer()) << url;
    EXPECT_TRUE(client.pages.empty()) << url;
    EXPECT_EQ(client.errors, std::vector<int>{QNetworkReply::ProtocolUnknownError}) << url;
  }
}

TEST(HTTPSocket, NewGetDropsTheRequestUnderWay) {
  LoopbackHttpServer server;
  LoopbackHttpServer::Reply silent;
  silent.neverAnswer = true;
  server.answer("/silent", silent);
  server.answer("/page", {200, "128"});
  Client client;
  client.socket.Get("file:///etc/passwd");
  client.socket.Get(server.url("/silent"));
  client.socket.Get(server.url("/page"));
  ASSERT_TRUE(client.waitForAnswer());
  ASSERT_EQ(client.pages.size(), 1u);
  EXPECT_EQ(client.pages[0].url, server.url("/page"));
  // Nothing more arrives for the dropped requests.
  EXPECT_FALSE(platform::testing::pumpUntil(
      [&] { return client.pages.size() + client.errors.size() > 1; }, 300));
}

TEST(HTTPSocket, HandlerMayDeleteTheSocket) {
  LoopbackHttpServer server;
  server.answer("/page", {200, "129"});
  auto socket = std::make_unique<HTTPSocket>();
  std::string received;
  socket->PageReceived = [&](std::string, int, std::string content) {
    received = content;
    socket.reset();
  };
  socket->Get(server.url("/page"));
  ASSERT_TRUE(platform::testing::pumpUntil([&] { return socket == nullptr; }, kPatienceMs));
  EXPECT_EQ(received, "129");
}

}  // namespace
