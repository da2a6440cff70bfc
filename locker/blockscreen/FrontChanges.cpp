#include "locker/blockscreen/FrontChanges.h"

#include "platform/system/X11Windows.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace locker {

FrontChanges::FrontChanges(QWidget& window) : QObject(&window), window_(&window) {
  platform::X11Windows& windows = platform::X11Windows::shared();
  // Opens the connection that hears the other programs' windows.
  (void)windows.available();
  connect(&windows, &platform::X11Windows::windowsChanged, this, [this] {
    Restacked();
    // A dialog of ours may only now be managed, and so able to take the focus.
    Changed();
  });
  connect(&windows, &platform::X11Windows::stackingChanged, this, [this] { Restacked(); });
  connect(&windows, &platform::X11Windows::activeWindowChanged, this, [this] { Changed(); });
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { Changed(); });
  // A modal dialog shows and hides without any signal of its own.
  qApp->installEventFilter(this);
}

FrontChanges::~FrontChanges() { qApp->removeEventFilter(this); }

bool FrontChanges::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide: {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget != nullptr && widget->isWindow() && widget->isModal()) Changed();
      break;
    }
    case QEvent::Expose: {
      const QWidget* modal = QApplication::activeModalWidget();
      if ((window_ && watched == window_->windowHandle()) ||
          (modal != nullptr && watched == modal->windowHandle()))
        Changed();
      break;
    }
    default:
      break;
  }
  return false;
}

}  // namespace locker
