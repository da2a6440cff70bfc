#include "locker/blockscreen/BlockScreenWindow.h"

#include "locker/blockscreen/BlockScreenTexts.h"
#include "locker/blockscreen/CoverWindow.h"
#include "locker/blockscreen/LockWindowDesign.h"
#include "locker/blockscreen/PointerMover.h"
#include "locker/blockscreen/StackBelow.h"
#include "locker/launch/BlockState.h"
#include "locker/launch/HeldApplications.h"
#include "locker/windowbase/LockerProgram.h"
#include "locker/windowbase/PasswordWait.h"
#include "locker/windowbase/Pictures.h"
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

#include <xcb/xcb.h>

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

// A click on the button leaves the focus in the password field. A button
// clicked takes the focus with the press, the field takes it straight back
// (and so does every tick of the keep-in-front timer), and a button that
// loses the focus while pressed drops the press: the click would be lost.
void leaveFocusInField(platform::PushButton& button) { button.setFocusPolicy(Qt::NoFocus); }

QPointer<BlockScreenWindow>& openBlockScreen() {
  static QPointer<BlockScreenWindow> window;
  return window;
}

QPointer<BlockScreenWindow>& preparedBlockScreen() {
  static QPointer<BlockScreenWindow> window;
  return window;
}

}  // namespace

BlockScreenWindow& BlockScreenWindow::instance() {
  QPointer<BlockScreenWindow>& open = openBlockScreen();
  if (open.isNull() || open->IsClosed()) {
    QPointer<BlockScreenWindow>& prepared = preparedBlockScreen();
    if (prepared.isNull()) prepare();
    open = prepared.data();
    prepared = nullptr;
    open->runOpenSequence();
    open->showPrepared();
  }
  return *open;
}

bool BlockScreenWindow::exists() {
  const QPointer<BlockScreenWindow>& open = openBlockScreen();
  return !open.isNull() && !open->IsClosed();
}

void BlockScreenWindow::prepare() {
  QPointer<BlockScreenWindow>& prepared = preparedBlockScreen();
  if (!prepared.isNull()) return;
  prepared = new BlockScreenWindow();
  prepared->prepareHidden();
}

BlockScreenWindow::BlockScreenWindow()
    : platform::Window(lockWindowDesign(/*visible=*/false, /*fullScreen=*/true)), grab_(*this) {
  bypassWindowManager(*this);
  Layout();
  createControls();
}

BlockScreenWindow::~BlockScreenWindow() = default;

void BlockScreenWindow::Layout() {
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

void BlockScreenWindow::createControls() {
  panel = place<platform::GroupBox>(*this, "panel", Rect{0, 0, 300, 300});

  passwordField = place<platform::EditField>(*panel, "passwordField", Rect{75, 210, 150, 22});
  passwordField->SetHelpTag(QString::fromUtf8(kBlockPasswordTip));
  passwordField->SetPassword(true);
  passwordField->SetBorder(true);
  passwordField->SetLimitText(kPasswordLimit);
  passwordField->SetTextColor(Qt::black);
  passwordField->LostFocus = [this] { passwordField_LostFocus(); };

  okButton = place<platform::PushButton>(*panel, "okButton", Rect{211, 260, 69, 20},
                                         QString::fromUtf8(kBlockOkCaption));
  okButton->SetHelpTag(QString::fromUtf8(kBlockOkTip));
  okButton->SetDefault(true);
  okButton->Action = [this] { okButton_Action(); };
  // OK acts only on a typed password.
  okButton->SetEnabled(false);
  leaveFocusInField(*okButton);
  passwordField->TextChange = [this] { showTryState(); };

  cancelButton = place<platform::PushButton>(*panel, "cancelButton", Rect{20, 260, 69, 20},
                                             QString::fromUtf8(kBlockCancelCaption));
  cancelButton->SetHelpTag(QString::fromUtf8(kBlockCancelTip));
  cancelButton->SetCancel(true);
  cancelButton->Action = [this] { cancelButton_Action(); };
  leaveFocusInField(*cancelButton);

  // Runs from the window's opening: a prepared window waits unseen until then.
  keepInFront.SetPeriod(static_cast<int>(kKeepInFrontPeriod.count()));
  keepInFront.Action = [this] { keepInFront_Action(); };

  message = place<platform::StaticText>(*panel, "message", Rect{20, 120, 260, 80});
  message->SetAlignment(platform::TextAlign::Center);
  message->SetBold(true);
  message->SetMultiline(true);
  message->SetTextColor(Qt::black);

  icon = place<platform::Canvas>(*panel, "icon", Rect{118, 47, 64, 64});
  icon->SetBackdrop(lockerIcon());

  waitText = place<platform::StaticText>(*panel, "waitText", Rect{20, 236, 260, 20});
  waitText->SetAlignment(platform::TextAlign::Center);
  waitText->SetTextColor(Qt::black);
}

void BlockScreenWindow::showTryState() {
  LockerProgram& app = LockerProgram::current();
  const std::chrono::milliseconds left = app.passwordTries().waitLeft();
  waitText->SetText(passwordWaitText(left));
  okButton->SetEnabled(!passwordField->Text().isEmpty() && left == left.zero() &&
                       !app.checkingPassword());
}

// Everything but mapping it: the controls, their fonts, the panel's layout,
// the X window full screen over the main screen. Each step left to the
// showing costs a block a round trip to the X server or more.
void BlockScreenWindow::prepareHidden() {
  placeOnMainScreen();
  ensurePolished();
  for (QWidget* child : findChildren<QWidget*>()) child->ensurePolished();
  (void)winId();
}

void BlockScreenWindow::placeOnMainScreen() {
  const QRect main = platform::ScreenRect(0);
  if (geometry() != main) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setGeometry(main);
  }
  if (!(windowState() & Qt::WindowFullScreen)) setWindowState(Qt::WindowFullScreen);
}

// Maps the prepared window as it is (the main screen may have changed
// meanwhile), on top: made earlier, its X window may lie below windows made
// since.
void BlockScreenWindow::showPrepared() {
  placeOnMainScreen();
  setVisible(true);
  raise();
  activateWindow();
}

void BlockScreenWindow::flush() {
  if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
    xcb_flush(x11->connection());
}

void BlockScreenWindow::Open_Event() {
  keepInFront.SetMode(platform::Timer::kModeMultiple);
  // A window mapped by any program may cover ours: put the lock back on top.
  QObject::connect(&platform::X11Windows::shared(), &platform::X11Windows::windowsChanged, this,
                   [this] { platform::guarded([this] { keepAbove(); }); });
  // A monitor plugged in while the block screen is up is covered at once.
  QObject::connect(qApp, &QGuiApplication::screenAdded, this, [](QScreen* screen) {
    platform::guarded([screen] { CoverWindow::cover(screen->geometry()); });
  });
}

void BlockScreenWindow::Close_Event() {
  keepInFront.SetMode(platform::Timer::kModeOff);
  grab_.release();
  // Closed without the password (the program quitting, a refusal whose kill
  // failed): nothing it held may run on uncovered.
  HeldApplications::shared().end();
  BlockState::shared().end();
  // The next block comes up as fast as this one did.
  QTimer::singleShot(0, qApp, [] { platform::guarded([] { prepare(); }); });
}

void BlockScreenWindow::passwordField_LostFocus() { passwordField->SetFocus(); }

void BlockScreenWindow::okButton_Action() { unlock(); }

void BlockScreenWindow::cancelButton_Action() { refuse(); }

void BlockScreenWindow::keepInFront_Action() {
  if (liftBlockingDialog()) return;
  backOnTop();
  // Another client may have held the keyboard or the pointer last time.
  grab_.take();
  if (Window::Frontmost() != this) Show();
  passwordField->SetFocus();
  showTryState();
}

// A dialog of this program that is modal to every window (an error message)
// would take the block screen's input and hide behind it, so that nobody could
// answer either: while it is up it is kept above the block screen and gets
// the keyboard. Answers whether such a dialog is up.
bool BlockScreenWindow::liftBlockingDialog() {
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
  stepBelowModalDialog();
  return true;
}

// The window manager stacks a dialog among the windows it manages, all below
// the block screen, which it does not manage: the block screen steps down
// right below the dialog while it is up, and back on top once it has gone.
void BlockScreenWindow::stepBelowModalDialog() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || modal->window() == this || !modal->isVisible()) return;
  stackJustBelow(*this, *modal->window());
  belowDialog_ = true;
}

void BlockScreenWindow::backOnTop() {
  if (!belowDialog_) return;
  belowDialog_ = false;
  raise();
}

void BlockScreenWindow::keepAbove() {
  if (QApplication::activeModalWidget() != nullptr) return;
  for (platform::Window* window : platform::Window::OpenWindows()) {
    if (auto* cover = dynamic_cast<CoverWindow*>(window); cover != nullptr && cover->isVisible())
      cover->raise();
  }
  raise();
}

QPoint BlockScreenWindow::cancelPoint() const {
  return {cancelButton->Left() + kEdgeMargin, cancelButton->Top() + 10};
}

void BlockScreenWindow::MouseMove_Event(int x, int y) {
  const QRect main = platform::ScreenRect(0);
  PointerMover display;
  if (nearEdge(x, y, main.width(), main.height())) {
    const QPoint target = cancelPoint();
    display.MoveCursorToPoint(static_cast<float>(target.x()), static_cast<float>(target.y()));
  }
  passwordField->SetFocus();
}

void BlockScreenWindow::MouseExit_Event() {
  if (IsClosed()) return;
  PointerMover display;
  const QPoint target = cancelPoint();
  display.MoveCursorToPoint(static_cast<float>(target.x()), static_cast<float>(target.y()));
  passwordField->SetFocus();
}

// Escape reaches Cancel as the window's cancel button, once; every other key
// leaves the focus in the password field.
bool BlockScreenWindow::KeyDown_Event(int, const QString&) {
  if (!IsClosed()) passwordField->SetFocus();
  return false;
}

}  // namespace locker
