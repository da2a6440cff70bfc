#include "GuardFixture.h"

#include "locker/blockscreen/BlockScreenTexts.h"
#include "locker/core/PasswordCheck.h"
#include "platform/system/X11Windows.h"
#include "platform/testing/EventPump.h"
#include "platform/testing/UserClick.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditField.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Screens.h"
#include "platform/ui/StaticText.h"
#include "tests/locker/support/ManualClock.h"
#include "tests/locker/support/PromptInput.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <chrono>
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
// straight through LockedLaunchScreens::raise.
class BlockScreenTest : public GuardTest {
 protected:
  void SetUp() override {
    GuardTest::SetUp();
    if (!desktop()) GTEST_SKIP() << "needs the X desktop: " << noDesktopReason();
    state().blockedName = "Locked Tool";
  }

  xcb_connection_t* x() { return DesktopSession::current()->connection(); }

  // The window's place among the root's children, bottom first: its own, or
  // its window manager frame's; -1 when it is not there.
  int stackingPlace(const QWidget& widget) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x())).data->root;
    auto window = static_cast<xcb_window_t>(widget.winId());
    for (;;) {
      xcb_query_tree_reply_t* tree =
          xcb_query_tree_reply(x(), xcb_query_tree(x(), window), nullptr);
      if (tree == nullptr) return -1;
      const xcb_window_t parent = tree->parent;
      std::free(tree);
      if (parent == root) break;
      window = parent;
    }
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x(), xcb_query_tree(x(), root), nullptr);
    if (tree == nullptr) return -1;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    int place = -1;
    for (int i = 0; i < count; ++i) {
      if (children[i] == window) place = i;
    }
    std::free(tree);
    return place;
  }

  // No window the window manager maps (a frame, or a window it manages
  // without one) is shown above the widget's.
  bool aboveEveryManagedWindow(const QWidget& widget) {
    const int place = stackingPlace(widget);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x())).data->root;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x(), xcb_query_tree(x(), root), nullptr);
    if (tree == nullptr || place < 0) {
      std::free(tree);
      return false;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree);
    bool above = true;
    for (int i = place + 1; i < xcb_query_tree_children_length(tree); ++i) {
      xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
          x(), xcb_get_window_attributes(x(), children[i]), nullptr);
      if (attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
          !attributes->override_redirect)
        above = false;
      std::free(attributes);
    }
    std::free(tree);
    return above;
  }

  bool coversExactly(const std::vector<QRect>& screens) {
    std::vector<QRect> shown;
    for (locker::CoverWindow* cover : covers()) {
      if (cover->isVisible()) shown.push_back(frameOf(*cover));
    }
    return std::is_permutation(shown.begin(), shown.end(), screens.begin(), screens.end());
  }
};

TEST_F(BlockScreenTest, CoversEveryScreenAndCentresThePanel) {
  locker::LockedLaunchScreens::shared().raise();
  locker::BlockScreenWindow* screen = blockScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(state().blockScreenUp());
  EXPECT_TRUE(pumpUntil([&] { return screen->isVisible() && frameOf(*screen) == kMain; }))
      << "block screen at " << frameOf(*screen).x() << "," << frameOf(*screen).y() << " "
      << frameOf(*screen).width() << "x" << frameOf(*screen).height();
  EXPECT_TRUE(pumpUntil([&] { return coversExactly({kSecond}); }));
  EXPECT_TRUE(state().coversUp());
  EXPECT_FALSE(app.statusMenu().icon->enabled());
  EXPECT_EQ(screen->message->Text().toStdString(),
            "Sorry, the application you have launched, Locked Tool, has been protected.\n\n"
            "You are required to enter your password to continue.");
  // The 300 x 300 panel in the middle of the 1440 x 900 main monitor.
  EXPECT_EQ(QPoint(screen->panel->Left(), screen->panel->Top()), QPoint(570, 300));
  EXPECT_EQ(QPoint(screen->cancelButton->Left(), screen->cancelButton->Top()), QPoint(590, 560));
  EXPECT_EQ(QPoint(screen->okButton->Left(), screen->okButton->Top()), QPoint(781, 560));
  EXPECT_TRUE(pumpUntil([&] { return screen->grab().held(); })) << "keyboard and pointer grabbed";
  EXPECT_TRUE(pumpUntil([&] { return screen->passwordField->HasFocus(); }));
}

TEST_F(BlockScreenTest, SecondBlockReusesTheScreenAndAddsCovers) {
  locker::LockedLaunchScreens::shared().raise();
  locker::BlockScreenWindow* first = blockScreen();
  first->passwordField->SetText("abc");
  state().blockedName = "Other Tool";
  locker::LockedLaunchScreens::shared().raise();
  EXPECT_EQ(blockScreen(), first);
  EXPECT_TRUE(first->message->Text().contains("Other Tool"));
  EXPECT_EQ(first->passwordField->Text(), "abc");
  EXPECT_TRUE(pumpUntil([&] { return coversExactly({kSecond, kSecond}); }));
}

// Only the password or Cancel end a block: the window manager's close (what
// Alt+F4 sends) leaves the block screen and its covers up.
TEST_F(BlockScreenTest, WindowManagerCloseIsRefused) {
  locker::LockedLaunchScreens::shared().raise();
  ASSERT_TRUE(pumpUntil([&] { return coversExactly({kSecond}); }));
  blockScreen()->close();
  covers().front()->close();
  platform::testing::pumpEvents(50);
  ASSERT_NE(blockScreen(), nullptr);
  EXPECT_TRUE(state().blockScreenUp());
  EXPECT_TRUE(coversExactly({kSecond}));
}

TEST_F(BlockScreenTest, OkIsUsableOnlyWithTextInTheField) {
  locker::LockedLaunchScreens::shared().raise();
  locker::BlockScreenWindow* screen = blockScreen();
  EXPECT_TRUE(pumpUntil([&] { return !screen->okButton->Enabled(); }));
  screen->passwordField->SetText("s");
  EXPECT_TRUE(pumpUntil([&] { return screen->okButton->Enabled(); }));
  screen->passwordField->SetText("");
  EXPECT_TRUE(pumpUntil([&] { return !screen->okButton->Enabled(); }));
  screen->passwordField->SetText("12345678901");
  EXPECT_EQ(screen->passwordField->Text(), "1234567890") << "at most ten characters";
}

// Guessing on the block screen: from the sixth wrong password in a row each
// try waits, shown under the field, with OK off and Cancel working; the wait
// outlives the block screen, and the right password clears it.
TEST_F(BlockScreenTest, WrongPasswordsAfterTheFifthWaitWhileCancelStillWorks) {
  lockertest::ManualClock clock(app.passwordTries());
  // A clear-text password of an old record: checked without hashing.
  app.settings().edit([](locker::LockerSettings& s) { s.password = kPassword; });
  locker::LockedLaunchScreens::shared().raise();
  locker::BlockScreenWindow* screen = blockScreen();
  for (int i = 1; i <= 5; ++i) {
    EXPECT_TRUE(screen->waitText->Text().isEmpty()) << "before wrong try " << i;
    answer("wrong");
  }
  EXPECT_EQ(
      dialogs.texts().count("You have entered an incorrect password, please try again or cancel!"),
      5);
  EXPECT_EQ(screen->waitText->Text(), "Too many wrong passwords: try again in 1 second.");
  screen->passwordField->SetText("typed during the wait");
  platform::testing::pumpEvents(50);
  EXPECT_FALSE(screen->okButton->Enabled());
  clock.advance(std::chrono::seconds(1));
  ASSERT_TRUE(pumpUntil([&] { return screen->okButton->Enabled(); }));
  EXPECT_TRUE(screen->waitText->Text().isEmpty());
  answer("wrong again");
  EXPECT_EQ(screen->waitText->Text(), "Too many wrong passwords: try again in 2 seconds.");
  EXPECT_TRUE(screen->cancelButton->Enabled());
  cancel();
  ASSERT_TRUE(pumpUntil([&] { return !state().blockScreenUp(); })) << "Cancel works at once";

  locker::LockedLaunchScreens::shared().raise();
  screen = blockScreen();
  ASSERT_NE(screen, nullptr);
  screen->passwordField->SetText(QString::fromStdString(kPassword));
  ASSERT_TRUE(pumpUntil([&] {
    return screen->waitText->Text() == "Too many wrong passwords: try again in 2 seconds.";
  })) << "the next block screen waits as well";
  EXPECT_FALSE(screen->okButton->Enabled());
  clock.advance(std::chrono::seconds(2));
  answer(kPassword);
  EXPECT_TRUE(pumpUntil([&] { return !state().blockScreenUp(); }));
  EXPECT_EQ(app.passwordTries().wrongInARow(), 0);
}

// The password is checked on a worker thread: the block screen goes on
// answering meanwhile, neither OK (off) nor Return starts a second check, and
// Cancel ends the block at once. The answer that comes afterwards lets
// nothing through and shows nothing; a wrong one still counts as a try.
TEST_F(BlockScreenTest, PasswordCheckFreezesNothingAndCancelWorksDuringIt) {
  const std::string password = "Fresh1";  // the field takes ten characters
  // Not checked before in this run, so each check really hashes.
  app.settings().edit(
      [&](locker::LockerSettings& s) { s.password = locker::PasswordCheck::hashFor(password); });
  for (const bool right : {false, true}) {
    SCOPED_TRACE(right ? "the right password" : "a wrong one");
    app.passwordTries() = locker::PasswordTries{};
    locker::LockedLaunchScreens::shared().raise();
    locker::BlockScreenWindow* screen = blockScreen();
    ASSERT_NE(screen, nullptr);
    int turnsDuringCheck = 0;
    QTimer turn;
    turn.setInterval(1);
    QObject::connect(&turn, &QTimer::timeout, [&] {
      if (app.checkingPassword()) ++turnsDuringCheck;
    });
    turn.start();
    screen->passwordField->SetText(QString::fromStdString(right ? password : "fresh2"));
    ASSERT_TRUE(pumpUntil([&] { return screen->okButton->Enabled(); }));
    platform::testing::clickLikeUser(*screen->okButton);
    ASSERT_TRUE(app.checkingPassword());
    EXPECT_FALSE(screen->okButton->Enabled()) << "OK is off during the check";
    QTest::keyClick(screen->passwordField->findChild<QLineEdit*>(), Qt::Key_Return);
    EXPECT_TRUE(pumpUntil([&] { return turnsDuringCheck >= 3 || !app.checkingPassword(); }));
    EXPECT_GE(turnsDuringCheck, 3) << "the event loop turns during the check";
    ASSERT_TRUE(app.checkingPassword());
    cancel();
    EXPECT_FALSE(state().blockScreenUp()) << "Cancel works during the check";
    lockertest::awaitPasswordCheck();
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(app.passwordTries().wrongInARow(), right ? 0 : 1) << "one check, counted";
    EXPECT_TRUE(actions().empty()) << "nothing passed";
  }
}

// The covers show themselves again in their first seconds: above the other
// windows, never with the keyboard, which stays with the password field (keys
// typed meanwhile would go to a cover).
TEST_F(BlockScreenTest, CoversShowingAgainLeaveTheKeyboardWithThePasswordField) {
  locker::LockedLaunchScreens::shared().raise();
  locker::BlockScreenWindow* screen = blockScreen();
  ASSERT_TRUE(pumpUntil([&] { return coversExactly({kSecond}); }));
  ASSERT_TRUE(pumpUntil([&] {
    return screen->grab().held() && QGuiApplication::focusWindow() == screen->windowHandle();
  }));
  locker::CoverWindow* cover = covers().front();
  const QWindow* coverWindow = cover->windowHandle();
  for (int tick = 0; tick < locker::kCoverShowings; ++tick) cover->reshowTimer_Action();
  EXPECT_FALSE(pumpUntil([&] { return QGuiApplication::focusWindow() == coverWindow; }, 500));
  EXPECT_EQ(QGuiApplication::focusWindow(), screen->windowHandle());
}

struct PointerCase {
  int x, y;
  bool moved;
};

// Within 30 pixels of an edge of the main monitor the pointer is sent onto
// Cancel; from a cover's edge it goes there too, across the monitors.
TEST_F(BlockScreenTest, PointerNearAnEdgeGoesOntoCancel) {
  locker::LockedLaunchScreens::shared().raise();
  locker::BlockScreenWindow* screen = blockScreen();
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
  locker::CoverWindow* cover = covers().front();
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
  locker::LockedLaunchScreens::shared().raise();
  locker::BlockScreenWindow* screen = blockScreen();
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
  locker::LockedLaunchScreens::shared().raise();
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
  locker::LockedLaunchScreens::shared().raise();
  platform::testing::pumpEvents(50);
  EXPECT_TRUE(covers().empty());
  EXPECT_TRUE(state().blockScreenUp());
  blockScreen()->Close();
  monitors.set("SECOND", kSecond, false);
  ASSERT_TRUE(pumpUntil([] { return platform::ScreenCount() == 2; }));
}

// An error message of the program while the block screen is up (modal to
// every window) must stay answerable: it is lifted above the block screen and
// gets the keyboard; afterwards the block screen takes it back.
TEST_F(BlockScreenTest, ModalMessageStaysAnswerable) {
  locker::LockedLaunchScreens::shared().raise();
  locker::BlockScreenWindow* screen = blockScreen();
  ASSERT_TRUE(pumpUntil([&] { return screen->grab().held(); }));
  QMessageBox message(QMessageBox::Warning, QString(), QStringLiteral("An error"));
  message.setWindowModality(Qt::ApplicationModal);
  message.show();
  EXPECT_TRUE(pumpUntil([&] {
    return !screen->grab().held() && message.windowHandle() != nullptr &&
           (message.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
  }));
  EXPECT_TRUE(pumpUntil([&] { return stackingPlace(message) > stackingPlace(*screen); }))
      << "the message shows above the block screen";
  EXPECT_TRUE(pumpUntil([&] { return QGuiApplication::focusWindow() == message.windowHandle(); }))
      << "and has the keyboard";
  message.hide();
  EXPECT_TRUE(pumpUntil([&] { return screen->grab().held(); }));
  EXPECT_TRUE(pumpUntil([&] { return QGuiApplication::focusWindow() == screen->windowHandle(); }))
      << "the block screen takes the keyboard back";
  EXPECT_TRUE(pumpUntil([&] { return aboveEveryManagedWindow(*screen); })) << "and is back on top";
}

// The wrong password's message, shown for real, opens above the block screen
// with the keyboard; answered, the block screen takes the keyboard back.
TEST_F(BlockScreenTest, WrongPasswordMessageOpensAboveWithTheKeyboard) {
  locker::LockedLaunchScreens::shared().raise();
  locker::BlockScreenWindow* screen = blockScreen();
  ASSERT_TRUE(pumpUntil([&] { return screen->grab().held(); }));
  platform::DialogResponder responder = platform::setDialogResponder(nullptr);
  bool above = false;
  bool focused = false;
  QTimer look;
  look.setInterval(20);
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    above = above || stackingPlace(*box) > stackingPlace(*screen);
    focused = focused || QGuiApplication::focusWindow() == box->windowHandle();
    if (above && focused) box->accept();
  });
  look.start();
  QTimer::singleShot(5000, &look, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  screen->passwordField->SetText("wrong");
  ASSERT_TRUE(pumpUntil([&] { return screen->okButton->Enabled(); }));
  platform::testing::clickLikeUser(*screen->okButton);
  lockertest::awaitPasswordCheck();
  platform::setDialogResponder(std::move(responder));
  EXPECT_TRUE(above) << "the message shows above the block screen";
  EXPECT_TRUE(focused) << "with the keyboard";
  EXPECT_TRUE(pumpUntil([&] { return screen->grab().held(); }));
  EXPECT_TRUE(pumpUntil([&] { return QGuiApplication::focusWindow() == screen->windowHandle(); }));
}

// An error while the wrong-password message is up leaves a whole block
// screen: still up, flagged, its keep-in-front timer running, input grabbed.
TEST_F(BlockScreenTest, ErrorInTheHandlerLeavesTheBlockWhole) {
  locker::LockedLaunchScreens::shared().raise();
  locker::BlockScreenWindow* screen = blockScreen();
  dialogs.answerWith([](const platform::DialogRequest&) -> platform::DialogAnswer {
    throw std::runtime_error("dialog failed");
  });
  answer("wrong");
  ASSERT_NE(blockScreen(), nullptr);
  EXPECT_TRUE(state().blockScreenUp());
  EXPECT_EQ(screen->keepInFront.Mode(), platform::Timer::kModeMultiple);
  EXPECT_TRUE(pumpUntil([&] { return screen->grab().held(); }));
}

// Whatever takes the focus while the block screen is up, another window of
// ours or another program's, the block screen takes it back, password field
// and all, and stays above them.
TEST_F(BlockScreenTest, FocusTakenAwayComesBack) {
  locker::LockedLaunchScreens::shared().raise();
  locker::BlockScreenWindow* screen = blockScreen();
  const QWindow* own = screen->windowHandle();
  ASSERT_TRUE(
      pumpUntil([&] { return screen->grab().held() && QGuiApplication::focusWindow() == own; }));
  bool left = false;
  QObject watch;
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &watch,
                   [&](QWindow* focused) { left = left || focused != own; });

  QWidget ours;
  ours.resize(200, 100);
  ours.show();
  ours.activateWindow();
  EXPECT_TRUE(pumpUntil([&] { return left; })) << "our other window took the focus";
  EXPECT_TRUE(pumpUntil([&] {
    return QGuiApplication::focusWindow() == own && screen->passwordField->HasFocus();
  })) << "and gave it back";
  EXPECT_TRUE(pumpUntil([&] { return aboveEveryManagedWindow(*screen); }));

  left = false;
  platform::X11Windows& windows = platform::X11Windows::shared();
  ChildProcess terminal(apps::terminalCommand());
  ASSERT_TRUE(terminal.started());
  ASSERT_TRUE(pumpUntil([&] { return !windows.windowsOf(terminal.pid()).empty(); }, 10000));
  ASSERT_TRUE(windows.activate(windows.windowsOf(terminal.pid()).front().id));
  EXPECT_TRUE(pumpUntil([&] { return left; })) << "another program's window took the focus";
  EXPECT_TRUE(pumpUntil([&] {
    return QGuiApplication::focusWindow() == own && screen->passwordField->HasFocus();
  })) << "and gave it back";
  EXPECT_TRUE(screen->grab().held());
  EXPECT_TRUE(pumpUntil([&] { return aboveEveryManagedWindow(*screen); }));
}

}  // namespace
}  // namespace guardtest
