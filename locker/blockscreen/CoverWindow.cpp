#include "locker/blockscreen/CoverWindow.h"

#include "locker/blockscreen/BlockScreenTexts.h"
#include "locker/blockscreen/BlockScreenWindow.h"
#include "locker/blockscreen/LockWindowDesign.h"
#include "locker/blockscreen/PointerMover.h"
#include "locker/windowbase/Pictures.h"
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

}  // namespace

// Shown once it has been placed on its screen.
CoverWindow::CoverWindow()
    : platform::Window(lockWindowDesign(/*visible=*/false, /*fullScreen=*/false)) {
  bypassWindowManager(*this);
  // The keyboard stays with the block screen's password field.
  setWindowFlag(Qt::WindowDoesNotAcceptFocus);
  Layout();
  createControls();
}

CoverWindow::~CoverWindow() = default;

CoverWindow& CoverWindow::cover(const QRect& screen) {
  CoverWindow& cover = platform::openWindow<CoverWindow>();
  cover.screen_ = QGuiApplication::screenAt(screen.center());
  QObject::connect(qApp, &QGuiApplication::screenRemoved, &cover, [&cover](QScreen* gone) {
    platform::guarded([&cover, gone] {
      if (gone == cover.screen_ || cover.screen_.isNull()) cover.closeCover();
    });
  });
  cover.SetLeft(screen.left());
  cover.SetTop(screen.top());
  cover.panel->SetLeft(static_cast<int>(screen.width() / 2.0) - 75);
  cover.panel->SetTop(static_cast<int>(screen.height() / 2.0) - 75);
  cover.SetFullScreen(true);
  // Shown without being activated, which it refuses: the keyboard stays with
  // the block screen.
  cover.setMinimumSize(0, 0);
  cover.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  cover.setGeometry(screen);
  cover.setWindowState(Qt::WindowFullScreen);
  cover.setVisible(true);
  cover.raise();
  return cover;
}

void CoverWindow::Layout() {
  Open = [this] { Open_Event(); };
  CancelClose = [](bool appQuitting) { return !appQuitting; };
  MouseMove = [this](int x, int y) { MouseMove_Event(x, y); };
  MouseDrag = [this](int x, int y) { MouseMove_Event(x, y); };
}

void CoverWindow::createControls() {
  panel = new platform::GroupBox(*this, QStringLiteral("panel"), Rect{75, 75, 150, 150});
  panel->SetFont(QStringLiteral("System"), kSystemSize);
  icon = new platform::Canvas(*panel, QStringLiteral("icon"), Rect{118, 118, 64, 64});
  icon->SetBackdrop(lockerIcon());

  reshowTimer.SetPeriod(static_cast<int>(kCoverReshowPeriod.count()));
  reshowTimer.SetMode(platform::Timer::kModeMultiple);
  reshowTimer.Action = [this] { reshowTimer_Action(); };
}

void CoverWindow::Open_Event() { platform::Frontmost::bringToFront(); }

void CoverWindow::reshowTimer_Action() {
  showAgain();
  if (showings == kCoverShowings) reshowTimer.SetMode(platform::Timer::kModeOff);
}

void CoverWindow::closeCover() {
  reshowTimer.SetMode(platform::Timer::kModeOff);
  Close();
}

// Raised, never activated: the keyboard stays with the block screen's
// password field, and keys typed meanwhile would reach the cover instead.
void CoverWindow::showAgain() {
  ++showings;
  if (isVisible()) raise();
}

void CoverWindow::MouseMove_Event(int x, int y) {
  if (!nearEdge(x, y, Width(), Height()) || !BlockScreenWindow::exists()) return;
  const QPoint target = BlockScreenWindow::instance().cancelPoint();
  PointerMover().MoveCursorToPoint(static_cast<float>(target.x()), static_cast<float>(target.y()));
}

}  // namespace locker
