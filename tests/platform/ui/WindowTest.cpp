// Window life: the open sequence, accessors, modal loops, quitting, geometry.
#include "UiTest.h"

#include "platform/core/Errors.h"
#include "platform/core/Timer.h"
#include "platform/testing/UserClick.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/SingleWindow.h"
#include "platform/ui/StaticText.h"

#include <QMouseEvent>

#include <stdexcept>

using namespace platform;
using platform::testing::clickLikeUser;
using platform::testing::pumpEvents;
using platform::testing::pumpUntil;

namespace {

QStringList openLog;
int aboutBuilt = 0;

class AboutWin : public Window, public SingleWindow<AboutWin> {
 public:
  AboutWin()
      : Window({.title = "About",
                .width = 280,
                .height = 300,
                .maximizeButton = false,
                .resizable = false}),
        serial(++aboutBuilt) {
    VersionText.Open = [this] { openLog.push_back(VersionText.Name()); };
    PushButton1.Open = [this] { openLog.push_back(PushButton1.Name()); };
    PushButton1.Action = [this] { Close(); };
    Open = [this] {
      openLog.push_back("window");
      seenByAccessor = &AboutWin::instance();
      VersionText.SetText("Version: 1.2.3");
    };
    Closing = [this] { openLog.push_back("closing " + QString::number(serial)); };
  }

  StaticText VersionText{*this, "VersionText", {20, 50, 240, 20}, "Version: "};
  PushButton PushButton1{*this, "PushButton1", {106, 265, 69, 22}, "Close"};
  int serial;
  AboutWin* seenByAccessor = nullptr;
};

class WindowLife : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    openLog.clear();
  }
};

TEST_F(WindowLife, FirstUseRunsControlOpensInCreationOrderThenTheWindowsOpen) {
  AboutWin& win = AboutWin::instance();
  EXPECT_EQ(openLog, QStringList({"VersionText", "PushButton1", "window"}));
  EXPECT_EQ(win.seenByAccessor, &win);  // the accessor hands out the window being built
  EXPECT_TRUE(win.Visible());
  EXPECT_EQ(win.VersionText.Text(), "Version: 1.2.3");
  win.Show();
  EXPECT_EQ(&AboutWin::instance(), &win);
  EXPECT_EQ(openLog.size(), 3);
}

TEST_F(WindowLife, AccessorBuildsAFreshWindowAfterTheOldOneClosed) {
  const int first = AboutWin::instance().serial;
  AboutWin::instance().VersionText.SetText("changed");
  clickLikeUser(AboutWin::instance().PushButton1);
  EXPECT_FALSE(AboutWin::exists());
  EXPECT_TRUE(openLog.contains("closing " + QString::number(first)));

  AboutWin& again = AboutWin::instance();  // even before the old one is deleted
  EXPECT_EQ(again.serial, first + 1);
  EXPECT_EQ(again.VersionText.Text(), "Version: 1.2.3");
  EXPECT_EQ(openLog.count("window"), 2);
  pumpEvents(0);
  EXPECT_EQ(Window::OpenWindows().size(), 1u);
}

class TimedWin : public Window {
 public:
  TimedWin(bool hideInstead, bool visible) : Window({.title = "Timed", .visible = visible}) {
    Timer1.SetPeriod(5);
    Timer1.SetMode(Timer::kModeMultiple);
    Timer1.Action = [this, hideInstead] {
      if (++ticks < 3) return;
      Timer1.SetMode(Timer::kModeOff);
      if (hideInstead)
        Hide();
      else
        Close();
    };
  }
  Timer Timer1;
  int ticks = 0;
};

TEST_F(UiTest, ShowModalRunsTimersInItsLoopAndReturnsWhenTheWindowCloses) {
  Timer outside;
  int outsideTicks = 0;
  outside.SetPeriod(5);
  outside.SetMode(Timer::kModeMultiple);
  outside.Action = [&] { ++outsideTicks; };

  auto& win = openWindow<TimedWin>(false, true);
  QPointer<TimedWin> watch(&win);
  EXPECT_TRUE(win.Visible());  // shown as designed, then made modal
  win.ShowModal();
  ASSERT_TRUE(watch);  // still there while the caller reads it
  EXPECT_EQ(win.ticks, 3);
  EXPECT_TRUE(win.IsClosed());
  EXPECT_GT(outsideTicks, 0);
  pumpEvents(0);
  EXPECT_FALSE(watch);
}

TEST_F(UiTest, ShowModalAlsoReturnsWhenTheWindowHides) {
  auto& win = openWindow<TimedWin>(true, false);
  win.ShowModal();
  EXPECT_FALSE(win.IsClosed());
  EXPECT_FALSE(win.Visible());
  EXPECT_EQ(win.windowModality(), Qt::NonModal);
}

TEST_F(UiTest, ShowModalWithinKeepsTheWindowOverItsParentAndClosesWithIt) {
  Window& parent = openWindow<Window>();
  auto& sheet = openWindow<TimedWin>(false, false);
  sheet.ShowModalWithin(parent);
  EXPECT_EQ(sheet.parentWidget(), &parent);
  EXPECT_TRUE(sheet.IsClosed());

  Window& child = openWindow<Window>();
  child.ShowWithin(parent);
  EXPECT_EQ(child.parentWidget(), &parent);
  EXPECT_TRUE(child.Visible());
  parent.Close();
  EXPECT_TRUE(child.IsClosed());
}

// The settings window's way: modal, and every few milliseconds shown within the
// main window again.
class KeptWin : public Window {
 public:
  explicit KeptWin(Window& parent) : Window({.title = "", .visible = false}) {
    Timer1.SetPeriod(5);
    Timer1.SetMode(Timer::kModeMultiple);
    Timer1.Action = [this, &parent] {
      stayedModal = stayedModal && Visible() && windowModality() == Qt::ApplicationModal;
      ShowWithin(parent);
      if (++ticks == 4) Close();
    };
  }
  Timer Timer1;
  int ticks = 0;
  bool stayedModal = true;
};

TEST_F(UiTest, AModalWindowShownWithinItsParentAgainStaysModalUntilItCloses) {
  Window& main = openWindow<Window>();
  auto& prefs = openWindow<KeptWin>(main);
  prefs.ShowModal();
  EXPECT_EQ(prefs.ticks, 4);
  EXPECT_TRUE(prefs.stayedModal);
  EXPECT_EQ(prefs.parentWidget(), &main);
}

class GuardedWin : public Window {
 public:
  GuardedWin() : Window({.title = "Guarded"}) {
    CancelClose = [this](bool appQuitting) {
      asked.push_back(appQuitting);
      return keepOpen;
    };
    Closing = [this] { ++closings; };
  }
  std::vector<bool> asked;
  bool keepOpen = false;
  int closings = 0;
};

TEST_F(UiTest, QuitIsCancelledByAWindowsCancelClose) {
  auto& plain = openWindow<GuardedWin>();
  auto& keeper = openWindow<GuardedWin>();
  keeper.keepOpen = true;
  EXPECT_FALSE(app().Quit());
  EXPECT_EQ(app().closeCount, 0);
  EXPECT_EQ(keeper.asked, std::vector<bool>({true}));
  EXPECT_FALSE(keeper.IsClosed());
  EXPECT_FALSE(plain.IsClosed());
}

TEST_F(UiTest, QuitGoesOnWhenNoWindowCancels) {
  auto& first = openWindow<GuardedWin>();
  auto& second = openWindow<GuardedWin>();
  EXPECT_TRUE(app().Quit());
  EXPECT_EQ(app().closeCount, 1);
  EXPECT_EQ(first.asked, std::vector<bool>({true}));
  EXPECT_EQ(second.asked, std::vector<bool>({true}));
}

TEST_F(UiTest, CloseBoxAsksCancelCloseButCloseFromCodeDoesNot) {
  auto& win = openWindow<GuardedWin>();
  win.keepOpen = true;
  win.close();  // the close box
  EXPECT_EQ(win.asked, std::vector<bool>({false}));
  EXPECT_FALSE(win.IsClosed());
  EXPECT_TRUE(win.Visible());
  win.Close();
  EXPECT_EQ(win.asked.size(), 1u);
  EXPECT_TRUE(win.IsClosed());
  EXPECT_EQ(win.closings, 1);
  win.close();
  win.Close();
  EXPECT_EQ(win.closings, 1);
}

class FailingWin : public Window {
 public:
  FailingWin() : Window({.title = "Failing"}) {
    Open = [] { throw std::runtime_error("open failed"); };
    CheckBox1.Action = [] { throw OutOfBoundsException(); };
  }
  CheckBox CheckBox1{*this, "CheckBox1", {10, 10, 100, 20}, "Box"};
};

TEST_F(UiTest, AnExceptionInAHandlerReachesUnhandledExceptionAndTheProgramGoesOn) {
  auto& win = openWindow<FailingWin>();
  EXPECT_TRUE(win.Visible());  // the open sequence went on
  win.CheckBox1.click();       // a Qt signal calls the handler
  EXPECT_TRUE(win.CheckBox1.Value());
  EXPECT_EQ(app().unhandled, std::vector<std::string>({"open failed", "Out of bounds"}));
}

TEST_F(UiTest, ContentAreaHasTheDesignSizeBelowTheMenuBar) {
  MenuBar bar;
  bar.Append("FileMenu", "&File").Append("FileQuit", "Quit", "Cmd+Q", MenuRole::Quit);
  auto& win = openWindow<Window>(
      WindowDesign{.title = "Quillmark (Audio)", .width = 400, .height = 500, .resizable = false});
  win.SetMenuBar(&bar);
  win.Show();
  ASSERT_TRUE(pumpUntil([&] { return win.containerWidget()->height() == 500; }));
  EXPECT_EQ(win.containerWidget()->width(), 400);
  EXPECT_EQ(win.Width(), 400);
  EXPECT_EQ(win.Height(), 500);
  EXPECT_GT(win.menuWidget()->height(), 0);

  win.SetLeft(100);
  win.SetTop(80);
  EXPECT_EQ(win.Left(), 100);
  EXPECT_EQ(win.Top(), 80);
  EXPECT_EQ(win.containerWidget()->mapToGlobal(QPoint()).y(), 80);
}

TEST_F(UiTest, MainScreenPlacementCentresTheContentArea) {
  auto& win = openWindow<Window>(WindowDesign{
      .title = "Vorsel", .width = 420, .height = 420, .placement = Placement::MainScreenCentred});
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(win.Left(), area.x() + (area.width() - 420) / 2);
  EXPECT_EQ(win.Top(), area.y() + (area.height() - 420) / 2);
}

class ClickWin : public Window {
 public:
  ClickWin() : Window({.title = "Clicks"}) {
    MouseDown = [this](int x, int y) {
      clicks.push_back(QPoint(x, y));
      return false;
    };
    StaticText6.MouseDown = [this](int, int) {
      linkClicks++;
      return false;
    };
  }
  StaticText StaticText6{*this, "StaticText6", {50, 215, 180, 20}, "www.example.com"};
  std::vector<QPoint> clicks;
  int linkClicks = 0;
};

void click(QWidget* target, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

TEST_F(UiTest, BackgroundClicksReachTheWindowAndClicksOnAControlDoNot) {
  auto& win = openWindow<ClickWin>();
  click(win.containerWidget(), QPoint(12, 30));
  click(&win.StaticText6, QPoint(3, 3));
  EXPECT_EQ(win.clicks, std::vector<QPoint>({QPoint(12, 30)}));
  EXPECT_EQ(win.linkClicks, 1);
}

TEST_F(UiTest, FullScreenWindowCoversItsScreen) {
  auto& win = openWindow<Window>(WindowDesign{.title = "",
                                              .width = 300,
                                              .height = 300,
                                              .placement = Placement::MainScreenCentred,
                                              .closeButton = false,
                                              .resizable = false,
                                              .fullScreen = true,
                                              .menuBarVisible = false});
  ASSERT_TRUE(pumpUntil([&] { return win.isFullScreen(); }));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_TRUE(pumpUntil([&] { return win.geometry() == screen; }));
  win.SetFullScreen(false);
  EXPECT_TRUE(pumpUntil([&] { return !win.isFullScreen(); }));
}

}  // namespace
