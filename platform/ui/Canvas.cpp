#include "platform/ui/Canvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

Canvas::Canvas(Container& container, const QString& name, Rect frame)
    : QWidget(container.containerWidget()), Control(this, container, name, frame) {
  setFocusPolicy(Qt::NoFocus);
}

void Canvas::SetBackdrop(const Picture& picture) {
  backdrop_ = picture;
  update();
}

void Canvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!backdrop_.IsNull()) painter.drawPixmap(0, 0, backdrop_.pixmap());
  Paint(painter);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  MouseDown(at.x(), at.y());
  event->accept();
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  MouseUp(at.x(), at.y());
  event->accept();
}

}  // namespace platform
