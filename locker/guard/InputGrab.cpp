#include "locker/guard/InputGrab.h"

#include <QWidget>
#include <QWindow>

namespace locker {

InputGrab::InputGrab(QWidget& window) : window_(&window) {}

InputGrab::~InputGrab() { release(); }

void InputGrab::take() {
  QWindow* window = window_ ? window_->windowHandle() : nullptr;
  // A window not yet mapped cannot be grabbed for.
  if (window == nullptr || !window->isExposed()) return;
  if (!keyboard_) keyboard_ = window->setKeyboardGrabEnabled(true);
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
