#pragma once

#include "platform/core/Event.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace locker {

// What may take a window kept in front out of it, heard as it happens while
// this object lives: so the window need not look every few milliseconds.
class FrontChanges : public QObject {
 public:
  explicit FrontChanges(QWidget& window);
  ~FrontChanges() override;

  // Another program's window was mapped, or the window manager restacked its
  // windows: something may now lie above.
  platform::Event<void()> Restacked;
  // A modal dialog of ours was shown, hidden or exposed, the window was
  // exposed, another program's window was mapped, or the focus moved, here
  // or to another program's window.
  platform::Event<void()> Changed;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
};

}  // namespace locker
