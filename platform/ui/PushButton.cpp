#include "platform/ui/PushButton.h"

#include <QKeyEvent>

namespace platform {

PushButton::PushButton(Container& container, const QString& name, Rect frame,
                       const QString& caption)
    : QPushButton(caption, container.containerWidget()), Control(this, container, name, frame) {
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { Action(); });
}

void PushButton::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    // Held down, the key presses once: a held Return must not delete row
    // after row.
    if (!event->isAutoRepeat()) click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

}  // namespace platform
