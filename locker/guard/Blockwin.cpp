#include "locker/guard/Blockwin.h"

#include "locker/app/App.h"
#include "locker/app/Pictures.h"
#include "locker/guard/Class1.h"
#include "locker/guard/CoverScreen.h"
#include "locker/guard/Window1.h"
#include "platform/core/Guarded.h"
#include "platform/system/X11Windows.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EditField.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Screens.h"
#include "platform/ui/StaticText.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace locker {
namespace {

using platform::Rect;

constexpr int kSystemSize = 12;
constexpr int kPasswordLimit = 10;

template <class T, class... Args>
T* place(platform::Container& on, const char* name, Rect frame, Args&&... args) {
  auto* control = new T(on, QString::fromLatin1(name), frame, std::forward<Args>(args)...);
  control->SetFont(QStringLiteral("System"), kSystemSize);
  return control;
}

QPointer<Blockwin>& openBlockScreen() {
  static QPointer<Blockwin> window;
  return window;
}

QPointer<Blockwin>& preparedBlockScreen() {
  static QPointer<Blockwin> window;
  return window;
}

}  // namespace

Blockwin& Blockwin::instance() {
  QPointer<Blockwin>& open = openBlockScreen();
  if (open.isNull() || open->IsClosed()) {
    QPointer<Blockwin>& prepared = preparedBlockScreen();
    open = prepared.isNull() ? new Blockwin() : prepared.data();
    prepared = nullptr;
    open->runOpenSequence();
  }
  return *open;
}

bool Blockwin::exists() {
  const QPointer<Blockwin>& open = openBlockScreen();
  return !open.isNull() && !open->IsClosed();
}

void Blockwin::prepare() {
  QPointer<Blockwin>& prepared = preparedBlockScreen();
  if (!prepared.isNull()) return;
  prepared = new Blockwin();
  prepared->prepareHidden();
}

Blockwin::Blockwin()
    : platform::Window(coverScreenDesign(/*visible=*/true, /*fullScreen=*/true)), grab_(*this) {
  Layout();
  CreateControls0();
}

Blockwin::~Blockwin() = default;

void Blockwin::Layout() {
  Open = [this] { Open_Event(); };
  Closing = [this] { Close_Event(); };
  // The window manager's close (Alt+F4) must not free the blocked
  // application: only the password or Cancel end the block, or the program
  // quitting.
  CancelClose = [](bool appQuitting) { return !appQuitting; };
  MouseMove = [this](int x, int y) { MouseMove_Event(x, y); };
  MouseDrag = [this](int x, int y) { MouseMove_Event(x, y); };
  MouseExit = [this] { MouseExit_Event(); };
  KeyDown = [this](int key, QString text) { return KeyDown_Event(key, text); };
}

void Blockwin::CreateControls0() {
  GroupBox1 = place<platform::GroupBox>(*this, "GroupBox1", Rect{0, 0, 300, 300});

  EditField1 = place<platform::EditField>(*GroupBox1, "EditField1", Rect{75, 210, 150, 22});
  EditField1->SetHelpTag(QStringLiteral("Enter your password here to continue"));
  EditField1->SetPassword(true);
  EditField1->SetBorder(true);
  EditField1->SetLimitText(kPasswordLimit);
  EditField1->SetTextColor(Qt::black);
  EditField1->LostFocus = [this] { EditField1_LostFocus(); };

  PBOK =
      place<platform::PushButton>(*GroupBox1, "PBOK", Rect{211, 260, 69, 20}, QStringLiteral("OK"));
  PBOK->SetHelpTag(QStringLiteral("Click to enter password"));
  PBOK->SetDefault(true);
  PBOK->Action = [this] { PBOK_Action(); };

  PBCancel = place<platform::PushButton>(*GroupBox1, "PBCancel", Rect{20, 260, 69, 20},
                                         QStringLiteral("Cancel"));
  PBCancel->SetHelpTag(QStringLiteral("Cancel locking and return"));
  PBCancel->SetCancel(true);
  PBCancel->Action = [this] { PBCancel_Action(); };

  // Runs from the window's opening: a prepared window waits unseen until then.
  Timer1.SetPeriod(10);
  Timer1.Action = [this] { Timer1_Action(); };

  StaticText1 = place<platform::StaticText>(*GroupBox1, "StaticText1", Rect{20, 120, 260, 80});
  StaticText1->SetAlignment(platform::TextAlign::Center);
  StaticText1->SetBold(true);
  StaticText1->SetMultiline(true);
  StaticText1->SetTextColor(Qt::black);

  Canvas1 = place<platform::Canvas>(*GroupBox1, "Canvas1", Rect{118, 47, 64, 64});
  Canvas1->SetBackdrop(KebIcon64bw());
}

// Everything but the native window, whose early creation left the shown
// block screen without the keyboard under the window manager: the controls,
// their fonts and the panel's layout at the main screen's size.
void Blockwin::prepareHidden() {
  setGeometry(platform::ScreenRect(0));
  ensurePolished();
  for (QWidget* child : findChildren<QWidget*>()) child->ensurePolished();
}

void Blockwin::Open_Event() {
  Timer1.SetMode(platform::Timer::kModeMultiple);
  // A window mapped by any program may cover ours: put the lock back on top.
  QObject::connect(&platform::X11Windows::shared(), &platform::X11Windows::windowsChanged, this,
                   [this] { platform::guarded([this] { keepAbove(); }); });
  // A monitor plugged in while the block screen is up is covered at once.
  QObject::connect(qApp, &QGuiApplication::screenAdded, this, [](QScreen* screen) {
    platform::guarded([screen] { Window1::cover(screen->geometry()); });
  });
}

void Blockwin::Close_Event() {
  Timer1.SetMode(platform::Timer::kModeOff);
  grab_.release();
  App::instance().blockwinopen = false;
  // The next block comes up as fast as this one did.
  QTimer::singleShot(0, qApp, [] { platform::guarded([] { prepare(); }); });
}

void Blockwin::EditField1_LostFocus() { EditField1->SetFocus(); }

void Blockwin::PBOK_Action() { meclose(); }

void Blockwin::PBCancel_Action() { mecancel(); }

void Blockwin::Timer1_Action() {
  PBOK->SetEnabled(!EditField1->Text().isEmpty());
  if (liftBlockingDialog()) return;
  // Another client may have held the keyboard or the pointer last time.
  grab_.take();
  if (Window::Frontmost() != this) Show();
  EditField1->SetFocus();
}

// A dialog of this program that is modal to every window (an error message)
// would take the block screen's input and hide behind it, so that nobody could
// answer either: while it is up it is kept above the block screen and gets
// the keyboard. Answers whether such a dialog is up.
bool Blockwin::liftBlockingDialog() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || modal->windowModality() != Qt::ApplicationModal || isAncestorOf(modal))
    return false;
  grab_.release();
  if (QWindow* handle = modal->windowHandle()) {
    if (!(handle->flags() & Qt::WindowStaysOnTopHint))
      handle->setFlags(handle->flags() | Qt::WindowStaysOnTopHint);
    handle->raise();
    if (!handle->isActive()) handle->requestActivate();
  }
  return true;
}

void Blockwin::keepAbove() {
  if (QApplication::activeModalWidget() != nullptr) return;
  for (platform::Window* window : platform::Window::OpenWindows()) {
    if (auto* cover = dynamic_cast<Window1*>(window); cover != nullptr && cover->isVisible())
      cover->raise();
  }
  raise();
}

QPoint Blockwin::cancelPoint() const {
  return {PBCancel->Left() + kEdgeMargin, PBCancel->Top() + 10};
}

void Blockwin::MouseMove_Event(int x, int y) {
  const QRect main = platform::ScreenRect(0);
  Class1 display;
  if (nearEdge(x, y, main.width(), main.height())) {
    const QPoint target = cancelPoint();
    display.MoveCursorToPoint(static_cast<float>(target.x()), static_cast<float>(target.y()));
  }
  EditField1->SetFocus();
}

void Blockwin::MouseExit_Event() {
  if (IsClosed()) return;
  Class1 display;
  const QPoint target = cancelPoint();
  display.MoveCursorToPoint(static_cast<float>(target.x()), static_cast<float>(target.y()));
  EditField1->SetFocus();
}

// Escape reaches Cancel as the window's cancel button, once; every other key
// leaves the focus in the password field.
bool Blockwin::KeyDown_Event(int, const QString&) {
  if (!IsClosed()) EditField1->SetFocus();
  return false;
}

}  // namespace locker
