// The About window: version line, link, closing, and a fresh window each time.
#include "CoreTestApp.h"
#include "cutter/aboutwindow/AboutWin.h"
#include "platform/testing/EventPump.h"
#include "platform/testing/UserClick.h"
#include "tests/support/KeyboardFocus.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace cutter::test {

using platform::testing::clickLikeUser;
namespace {

// Takes the browser's place: records the addresses the program asks to open.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  UrlRecorder() { QDesktopServices::setUrlHandler("https", this, "open"); }
  ~UrlRecorder() override { QDesktopServices::unsetUrlHandler("https"); }
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened.append(url); }
};

void click(QWidget* widget, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
}

class AboutWinTest : public ::testing::Test {
 protected:
  void SetUp() override { resetApp(); }
  void TearDown() override { resetApp(); }
};

TEST_F(AboutWinTest, ShowsTheVersionAndTheProgramsName) {
  AboutWin& about = AboutWin::instance();
  EXPECT_EQ(about.VersionText->Text(), QStringLiteral("Version: 2.0.12"));
  EXPECT_EQ(about.TitleShadow->Text(), QStringLiteral("Quillmark (Audio)"));
  EXPECT_EQ(about.TitleText->Text(), QStringLiteral("Quillmark (Audio)"));
  EXPECT_EQ(about.TitleText->Left() + 1, about.TitleShadow->Left());
  EXPECT_EQ(about.TitleText->Top() + 1, about.TitleShadow->Top());
  EXPECT_EQ(about.Title(), QStringLiteral("About"));
  EXPECT_FALSE(about.MakerLogo->Backdrop().IsNull());
  EXPECT_TRUE(about.CloseButton->Default());
}

TEST_F(AboutWinTest, ReopeningGivesANewWindowWithItsVersionLineFilledAgain) {
  QPointer<AboutWin> first = &AboutWin::instance();
  first->VersionText->SetText("stale");
  clickLikeUser(*first->CloseButton);
  EXPECT_TRUE(first->IsClosed());
  EXPECT_TRUE(platform::testing::pumpUntil([&] { return first.isNull(); }));

  AboutWin& second = AboutWin::instance();
  EXPECT_EQ(second.VersionText->Text(), QStringLiteral("Version: 2.0.12"));
}

TEST_F(AboutWinTest, EscapeCloses) {
  AboutWin& about = AboutWin::instance();
  ASSERT_TRUE(test_support::focusByKeyboard(about, *about.CloseButton));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(about.IsClosed());
}

TEST_F(AboutWinTest, ABackgroundClickCloses) {
  AboutWin& about = AboutWin::instance();
  click(about.centralWidget(), QPoint(5, 5));
  EXPECT_TRUE(about.IsClosed());
}

TEST_F(AboutWinTest, TheLinkOpensTheMakersSiteAndLeavesTheWindowOpen) {
  const UrlRecorder browser;
  AboutWin& about = AboutWin::instance();
  click(about.MakerAddressLink, QPoint(10, 5));
  ASSERT_EQ(browser.opened.size(), 1);
  EXPECT_EQ(browser.opened.front(), QUrl(AboutWin::kMakerAddress));
  EXPECT_FALSE(about.IsClosed());
}

TEST_F(AboutWinTest, AClickOnTheMakersPanelDoesNotClose) {
  AboutWin& about = AboutWin::instance();
  click(about.MakerPanel, QPoint(5, 100));
  EXPECT_FALSE(about.IsClosed());
}

}  // namespace
}  // namespace cutter::test

#include "AboutWinTest.moc"
