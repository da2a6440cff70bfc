#include "locker/blockscreen/InputGrab.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace locker {
namespace {

// A window the window manager does not manage gets the focus from nobody but
// us: with it, Qt hands the grabbed keys to this window's focused field and
// not to another of our windows that had the focus before.
void focus(QWindow& window) {
  if (!(window.flags() & Qt::X11BypassWindowManagerHint)) return;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return;
  xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT,
                      static_cast<xcb_window_t>(window.winId()), XCB_CURRENT_TIME);
  xcb_flush(x11->connection());
}

}  // namespace

InputGrab::InputGrab(QWidget& window) : window_(&window) {}

InputGrab::~InputGrab() { release(); }

void InputGrab::take() {
  QWindow* window = window_ ? window_->windowHandle() : nullptr;
  // A window not yet mapped cannot be grabbed for.
  if (window == nullptr || !window->isExposed()) return;
  if (!keyboard_) {
    keyboard_ = window->setKeyboardGrabEnabled(true);
    if (keyboard_) focus(*window);
  }
  if (!pointer_) pointer_ = window->setMouseGrabEnabled(true);
}

void InputGrab::release() {
  QWindow* window = window_ ? window_->windowHandle() : nullptr;
  if (window != nullptr) {
    if (keyboard_) window->setKeyboardGrabEnabled(false);
    if (pointer_) window->setMouseGrabEnabled(false);
  }
  keyboard_ = pointer_ = false;
}

}  // namespace locker
