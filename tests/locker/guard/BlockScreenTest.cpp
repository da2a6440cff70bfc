#include "GuardFixture.h"

#include "platform/testing/EventPump.h"
#include "platform/ui/EditField.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Screens.h"
#include "platform/ui/StaticText.h"

#include <QCursor>
#include <QMessageBox>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace guardtest {
namespace {

using platform::testing::pumpUntil;

constexpr QRect kMain = DesktopSession::kMainMonitor;
constexpr QRect kSecond = DesktopSession::kSecondMonitor;

QRect frameOf(const platform::Window& window) {
  return {window.Left(), window.Top(), window.Width(), window.Height()};
}

// The block screen and its covers on the two-monitor desktop, raised
// straight through App.doblock.
class BlockScreenTest : public GuardTest {
 protected:
  void SetUp() override {
    GuardTest::SetUp();
    if (!desktop()) GTEST_SKIP() << "needs the X desktop: " << noDesktopReason();
    app.BlockApp = "Locked Tool";
  }

  xcb_connection_t* x() { return DesktopSession::current()->connection(); }

  bool coversExactly(const std::vector<QRect>& screens) {
    std::vector<QRect> shown;
    for (locker::Window1* cover : covers()) {
      if (cover->isVisible()) shown.push_back(frameOf(*cover));
    }
    return std::is_permutation(shown.begin(), shown.end(), screens.begin(), screens.end());
  }
};

TEST_F(BlockScreenTest, CoversEveryScreenAndCentresThePanel) {
  app.doblock();
  locker::Blockwin* screen = blockScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(app.blockwinopen);
  EXPECT_TRUE(pumpUntil([&] { return screen->isVisible() && frameOf(*screen) == kMain; }))
      << "block screen at " << frameOf(*screen).x() << "," << frameOf(*screen).y() << " "
      << frameOf(*screen).width() << "x" << frameOf(*screen).height();
  EXPECT_TRUE(pumpUntil([&] { return coversExactly({kSecond}); }));
  EXPECT_TRUE(app.stayopen);
  EXPECT_FALSE(app.statusMenu.icon->enabled());
  EXPECT_EQ(screen->StaticText1->Text().toStdString(),
            "Sorry, the application you have launched, Locked Tool, has been protected.\n\n"
            "You are required to enter your password to continue.");
  // The 300 x 300 panel in the middle of the 1440 x 900 main monitor.
  EXPECT_EQ(QPoint(screen->GroupBox1->Left(), screen->GroupBox1->Top()), QPoint(570, 300));
  EXPECT_EQ(QPoint(screen->PBCancel->Left(), screen->PBCancel->Top()), QPoint(590, 560));
  EXPECT_EQ(QPoint(screen->PBOK->Left(), screen->PBOK->Top()), QPoint(781, 560));
  EXPECT_TRUE(pumpUntil([&] { return screen->grab().held(); })) << "keyboard and pointer grabbed";
  EXPECT_TRUE(pumpUntil([&] { return screen->EditField1->HasFocus(); }));
}

TEST_F(BlockScreenTest, SecondBlockReusesTheScreenAndAddsCovers) {
  app.doblock();
  locker::Blockwin* first = blockScreen();
  first->EditField1->SetText("abc");
  app.BlockApp = "Other Tool";
  app.doblock();
  EXPECT_EQ(blockScreen(), first);
  EXPECT_TRUE(first->StaticText1->Text().contains("Other Tool"));
  EXPECT_EQ(first->EditField1->Text(), "abc");
  EXPECT_TRUE(pumpUntil([&] { return coversExactly({kSecond, kSecond}); }));
}

// Only the password or Cancel end a block: the window manager's close (what
// Alt+F4 sends) leaves the block screen and its covers up.
TEST_F(BlockScreenTest, WindowManagerCloseIsRefused) {
  app.doblock();
  ASSERT_TRUE(pumpUntil([&] { return coversExactly({kSecond}); }));
  blockScreen()->close();
  covers().front()->close();
  platform::testing::pumpEvents(50);
  ASSERT_NE(blockScreen(), nullptr);
  EXPECT_TRUE(app.blockwinopen);
  EXPECT_TRUE(coversExactly({kSecond}));
}

TEST_F(BlockScreenTest, OkIsUsableOnlyWithTextInTheField) {
  app.doblock();
  locker::Blockwin* screen = blockScreen();
  EXPECT_TRUE(pumpUntil([&] { return !screen->PBOK->Enabled(); }));
  screen->EditField1->SetText("s");
  EXPECT_TRUE(pumpUntil([&] { return screen->PBOK->Enabled(); }));
  screen->EditField1->SetText("");
  EXPECT_TRUE(pumpUntil([&] { return !screen->PBOK->Enabled(); }));
  screen->EditField1->SetText("12345678901");
  EXPECT_EQ(screen->EditField1->Text(), "1234567890") << "at most ten characters";
}

struct PointerCase {
  int x, y;
  bool moved;
};

// Within 30 pixels of an edge of the main monitor the pointer is sent onto
// Cancel; from a cover's edge it goes there too, across the monitors.
TEST_F(BlockScreenTest, PointerNearAnEdgeGoesOntoCancel) {
  app.doblock();
  locker::Blockwin* screen = blockScreen();
  ASSERT_TRUE(pumpUntil([&] { return coversExactly({kSecond}); }));
  const QPoint cancel = kMain.topLeft() + QPoint(590 + 30, 560 + 10);
  const QPoint rest(700, 400);
  const int w = kMain.width();
  const int h = kMain.height();
  for (const PointerCase& c :
       {PointerCase{29, 400, true}, PointerCase{30, 400, false}, PointerCase{w - 30, 400, false},
        PointerCase{w - 29, 400, true}, PointerCase{700, 29, true}, PointerCase{700, 30, false},
        PointerCase{700, h - 30, false}, PointerCase{700, h - 29, true}}) {
    QCursor::setPos(rest);
    screen->MouseMove_Event(c.x, c.y);
    EXPECT_EQ(QCursor::pos(), c.moved ? cancel : rest) << "block screen at " << c.x << "," << c.y;
  }
  locker::Window1* cover = covers().front();
  for (const PointerCase& c :
       {PointerCase{kSecond.width() - 29, 200, true}, PointerCase{kSecond.width() - 30, 200, false},
        PointerCase{30, 200, false}, PointerCase{29, 200, true}}) {
    QCursor::setPos(rest);
    cover->MouseMove_Event(c.x, c.y);
    EXPECT_EQ(QCursor::pos(), c.moved ? cancel : rest) << "cover at " << c.x << "," << c.y;
  }
}

// Another client holding the keyboard (an open menu, a drag) delays the grab;
// it is taken as soon as that client lets go.
TEST_F(BlockScreenTest, GrabIsRetriedWhileAnotherClientHoldsTheKeyboard) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x())).data->root;
  auto grabKeyboard = [&] {
    xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(
        x(),
        xcb_grab_keyboard(x(), 1, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr);
    const int status = reply != nullptr ? reply->status : -1;
    std::free(reply);
    return status;
  };
  ASSERT_EQ(grabKeyboard(), XCB_GRAB_STATUS_SUCCESS);
  app.doblock();
  locker::Blockwin* screen = blockScreen();
  // Several ticks of the block screen's 10 ms timer try in vain.
  ASSERT_TRUE(pumpUntil([&] { return screen->windowHandle()->isExposed(); }));
  platform::testing::pumpEvents(100);
  EXPECT_FALSE(screen->grab().held());
  xcb_ungrab_keyboard(x(), XCB_CURRENT_TIME);
  xcb_flush(x());
  EXPECT_TRUE(pumpUntil([&] { return screen->grab().held(); }, 3000));
  EXPECT_EQ(grabKeyboard(), XCB_GRAB_STATUS_ALREADY_GRABBED) << "the block screen holds it";
}

// A monitor plugged in while the block screen is up gets its cover at once;
// unplugged, its cover goes.
TEST_F(BlockScreenTest, MonitorPluggedInLaterIsCovered) {
  app.doblock();
  ASSERT_TRUE(pumpUntil([&] { return coversExactly({kSecond}); }));
  const QRect third(1440, 480, 640, 480);
  struct Unplug {
    XMonitors& monitors;
    ~Unplug() { monitors.remove("THIRD"); }
  } unplug{DesktopSession::current()->monitors()};
  ASSERT_TRUE(DesktopSession::current()->monitors().set("THIRD", third, false));
  EXPECT_TRUE(pumpUntil([&] { return coversExactly({kSecond, third}); }));
  DesktopSession::current()->monitors().remove("THIRD");
  EXPECT_TRUE(pumpUntil([&] { return coversExactly({kSecond}); }));
  EXPECT_NE(blockScreen(), nullptr);
}

// With one monitor there is nothing to cover beside the block screen.
TEST_F(BlockScreenTest, SingleMonitorGetsNoCover) {
  XMonitors& monitors = DesktopSession::current()->monitors();
  struct Replug {
    XMonitors& monitors;
    ~Replug() { monitors.set("SECOND", kSecond, false); }
  } replug{monitors};
  ASSERT_TRUE(monitors.remove("SECOND"));
  ASSERT_TRUE(pumpUntil([] { return platform::ScreenCount() == 1; }));
  app.doblock();
  platform::testing::pumpEvents(50);
  EXPECT_TRUE(covers().empty());
  EXPECT_FALSE(app.stayopen);
  EXPECT_TRUE(app.blockwinopen);
  blockScreen()->Close();
  monitors.set("SECOND", kSecond, false);
  ASSERT_TRUE(pumpUntil([] { return platform::ScreenCount() == 2; }));
}

// An error message of the program while the block screen is up (modal to
// every window) must stay answerable: it is lifted above the block screen and
// gets the keyboard; afterwards the block screen takes it back.
TEST_F(BlockScreenTest, ModalMessageStaysAnswerable) {
  app.doblock();
  locker::Blockwin* screen = blockScreen();
  ASSERT_TRUE(pumpUntil([&] { return screen->grab().held(); }));
  QMessageBox message(QMessageBox::Warning, QString(), QStringLiteral("An error"));
  message.setWindowModality(Qt::ApplicationModal);
  message.show();
  EXPECT_TRUE(pumpUntil([&] {
    return !screen->grab().held() && message.windowHandle() != nullptr &&
           (message.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
  }));
  message.hide();
  EXPECT_TRUE(pumpUntil([&] { return screen->grab().held(); }));
}

// An error while the wrong-password message is up leaves a whole block
// screen: still up, flagged, its keep-in-front timer running, input grabbed.
TEST_F(BlockScreenTest, ErrorInTheHandlerLeavesTheBlockWhole) {
  app.doblock();
  locker::Blockwin* screen = blockScreen();
  dialogs.answerWith([](const platform::DialogRequest&) -> platform::DialogAnswer {
    throw std::runtime_error("dialog failed");
  });
  answer("wrong");
  ASSERT_NE(blockScreen(), nullptr);
  EXPECT_TRUE(app.blockwinopen);
  EXPECT_EQ(screen->Timer1.Mode(), platform::Timer::kModeMultiple);
  EXPECT_TRUE(pumpUntil([&] { return screen->grab().held(); }));
}

}  // namespace
}  // namespace guardtest
