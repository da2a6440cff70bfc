#include "platform/ui/GroupBox.h"

#include <QMouseEvent>

namespace platform {

GroupBox::GroupBox(Container& container, const QString& name, Rect frame, const QString& caption)
    : QGroupBox(caption, container.containerWidget()), Control(this, container, name, frame) {}

void GroupBox::mousePressEvent(QMouseEvent* event) {
  QGroupBox::mousePressEvent(event);
  event->accept();  // a click on the box is not a click on the window's background
}

}  // namespace platform
