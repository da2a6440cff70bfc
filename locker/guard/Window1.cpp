#include "locker/guard/Window1.h"

#include "locker/app/App.h"
#include "locker/app/Pictures.h"
#include "locker/guard/Blockwin.h"
#include "locker/guard/Class1.h"
#include "locker/guard/CoverScreen.h"
#include "platform/core/Guarded.h"
#include "platform/system/Frontmost.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GroupBox.h"

#include <QGuiApplication>
#include <QScreen>

namespace locker {
namespace {

using platform::Rect;

constexpr int kSystemSize = 12;
constexpr int kShowings = 4;

}  // namespace

// Shown once it has been placed on its screen.
Window1::Window1() : platform::Window(coverScreenDesign(/*visible=*/false, /*fullScreen=*/false)) {
  Layout();
  CreateControls0();
}

Window1::~Window1() = default;

Window1& Window1::cover(const QRect& screen) {
  Window1& cover = platform::openWindow<Window1>();
  cover.screen_ = QGuiApplication::screenAt(screen.center());
  QObject::connect(qApp, &QGuiApplication::screenRemoved, &cover, [&cover](QScreen* gone) {
    platform::guarded([&cover, gone] {
      if (gone == cover.screen_ || cover.screen_.isNull()) cover.winclose();
    });
  });
  cover.SetLeft(screen.left());
  cover.SetTop(screen.top());
  cover.GroupBox1->SetLeft(static_cast<int>(screen.width() / 2.0) - 75);
  cover.GroupBox1->SetTop(static_cast<int>(screen.height() / 2.0) - 75);
  cover.SetFullScreen(true);
  cover.Show();
  return cover;
}

void Window1::Layout() {
  Open = [this] { Open_Event(); };
  CancelClose = [](bool appQuitting) { return !appQuitting; };
  MouseMove = [this](int x, int y) { MouseMove_Event(x, y); };
  MouseDrag = [this](int x, int y) { MouseMove_Event(x, y); };
}

void Window1::CreateControls0() {
  GroupBox1 = new platform::GroupBox(*this, QStringLiteral("GroupBox1"), Rect{75, 75, 150, 150});
  GroupBox1->SetFont(QStringLiteral("System"), kSystemSize);
  Canvas1 = new platform::Canvas(*GroupBox1, QStringLiteral("Canvas1"), Rect{118, 118, 64, 64});
  Canvas1->SetBackdrop(KebIcon64bw());

  Timer1.SetPeriod(1000);
  Timer1.SetMode(platform::Timer::kModeMultiple);
  Timer1.Action = [this] { Timer1_Action(); };
  Timer2.SetPeriod(500);
  Timer2.SetMode(platform::Timer::kModeMultiple);
  Timer2.Action = [this] { Timer2_Action(); };
}

void Window1::Open_Event() {
  platform::Frontmost::bringToFront();
  App::instance().stayopen = true;
  Timer1.SetMode(platform::Timer::kModeMultiple);
}

void Window1::Timer1_Action() {
  if (!App::instance().stayopen) winclose();
}

void Window1::Timer2_Action() {
  winstay();
  if (repeat == kShowings) Timer2.SetMode(platform::Timer::kModeOff);
}

void Window1::winclose() {
  Timer1.SetMode(platform::Timer::kModeOff);
  Timer2.SetMode(platform::Timer::kModeOff);
  Close();
}

// Once the block has ended the cover only waits to close: showing it again
// would take the front from the application just let through.
void Window1::winstay() {
  ++repeat;
  if (App::instance().stayopen) Show();
}

void Window1::MouseMove_Event(int x, int y) {
  if (!nearEdge(x, y, Width(), Height()) || !Blockwin::exists()) return;
  const QPoint target = Blockwin::instance().cancelPoint();
  Class1().MoveCursorToPoint(static_cast<float>(target.x()), static_cast<float>(target.y()));
}

}  // namespace locker
