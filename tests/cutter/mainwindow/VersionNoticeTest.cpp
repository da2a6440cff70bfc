#include "VersionServer.h"
#include "WindowFixture.h"

#include <QCoreApplication>

namespace cutter_test {
namespace {

const QString kNotice = QStringLiteral("A newer version of QuillmarkAudio is now available.");

// The request goes out when the window opens; the program is 1.2.4 ("124").
class VersionNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override { resetSettings(); }
  void TearDown() override {
    delete cutter::MainWin::existing();
    QCoreApplication::sendPostedEvents();
  }

  // Opens the window against a server and, when a request is expected, waits
  // until the window has handled the answer.
  void openWindowAgainst(VersionServer& server, bool requestExpected) {
    ASSERT_TRUE(cutter::MainWin::setVersionPageURL(server.url()));
    cutter::MainWin& window = cutter::MainWin::instance();
    answered_ = false;
    window.VersionSocket.PageReceived = [this, &window](std::string url, int status,
                                                        std::string content) {
      window.VersionSocket_PageReceived(url, status, content);
      answered_ = true;
    };
    window.VersionSocket.Error = [this](int) { answered_ = true; };
    if (requestExpected) {
      ASSERT_TRUE(platform::testing::pumpUntil([this] { return answered_; }));
    }
  }

  platform::testing::DialogResponderScope dialogs;
  bool answered_ = false;
};

TEST_F(VersionNoticeTest, NoticeWhenTheFirstLineSortsAfterTheRunningVersion) {
  struct Case {
    QByteArray page;
    bool notice;
  } cases[] = {
      {"125", true},    {"125\rwhatever follows", true},
      {"124", false},   {"1210", false},  // text order: 1210 sorts before 124
      {"13", true},     {"125\nmore on the same line", true},
      {"\r125", false}, {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page.toStdString());
    VersionServer server(c.page);
    cutter::App::instance().settings().setVersionCheck(true);
    const qsizetype before = dialogs.texts().size();
    openWindowAgainst(server, true);
    const QStringList shown = dialogs.texts().mid(before);
    EXPECT_EQ(shown, c.notice ? QStringList{kNotice} : QStringList{});
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(server.requests()[0].contains("User-Agent: QuillmarkAudio124\r\n"))
        << server.requests()[0].toStdString();
    TearDown();
  }
}

TEST_F(VersionNoticeTest, NothingIsAskedWhileVersionCheckingIsOff) {
  VersionServer server("999");
  cutter::App::instance().settings().setVersionCheck(false);
  openWindowAgainst(server, false);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(VersionNoticeTest, OnlyTheMakersHttpsPageOrALoopbackTestServer) {
  const std::string before = cutter::MainWin::versionPageURL();
  EXPECT_FALSE(cutter::MainWin::setVersionPageURL("http://www.talvenor.example/version.txt"));
  EXPECT_EQ(cutter::MainWin::versionPageURL(), before);
  EXPECT_TRUE(
      cutter::MainWin::setVersionPageURL("https://www.talvenor.example/quillmark/version.txt"));
  EXPECT_EQ(cutter::MainWin::versionPageURL(),
            "https://www.talvenor.example/quillmark/version.txt");
}

}  // namespace
}  // namespace cutter_test
