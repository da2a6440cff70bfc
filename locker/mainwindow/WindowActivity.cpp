#include "locker/mainwindow/WindowActivity.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace locker {
namespace {

bool isUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
      return true;
    default:
      return false;
  }
}

}  // namespace

// An application-wide filter: it also sees the pointer moving over controls
// that do not track it, which never receive those moves themselves.
WindowActivity::WindowActivity(QWidget& window, std::function<void()> onActivity)
    : window_(&window), onActivity_(std::move(onActivity)) {
  qApp->installEventFilter(this);
}

WindowActivity::~WindowActivity() {
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

bool WindowActivity::belongs(const QObject* watched) const {
  if (const auto* surface = qobject_cast<const QWindow*>(watched))
    return surface == window_->windowHandle();
  for (auto* widget = qobject_cast<const QWidget*>(watched); widget != nullptr;
       widget = widget->parentWidget()) {
    if (widget == window_) return true;
  }
  return false;
}

bool WindowActivity::eventFilter(QObject* watched, QEvent* event) {
  if (window_ && isUserInput(event->type()) && belongs(watched)) onActivity_();
  return false;
}

}  // namespace locker
