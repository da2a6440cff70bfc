#include "platform/ui/RoundRectangle.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

RoundRectangle::RoundRectangle(Container& container, const QString& name, Rect frame)
    : QWidget(container.containerWidget()), Control(this, container, name, frame) {}

void RoundRectangle::SetFillColor(const QColor& color) {
  fill_ = color;
  update();
}

void RoundRectangle::SetBorderColor(const QColor& color) {
  border_ = color;
  update();
}

void RoundRectangle::SetBorderWidth(int width) {
  borderWidth_ = width;
  update();
}

void RoundRectangle::SetOval(int width, int height) {
  ovalWidth_ = width;
  ovalHeight_ = height;
  update();
}

void RoundRectangle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(fill_);
  if (borderWidth_ > 0)
    painter.setPen(QPen(border_, borderWidth_));
  else
    painter.setPen(Qt::NoPen);
  // The pen straddles the outline: keep all of it inside the frame.
  const qreal inset = borderWidth_ / 2.0;
  const QRectF outline = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  painter.drawRoundedRect(outline, ovalWidth_ / 2.0, ovalHeight_ / 2.0);
}

void RoundRectangle::mousePressEvent(QMouseEvent* event) { event->accept(); }

}  // namespace platform
