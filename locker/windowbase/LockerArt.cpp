#include "locker/windowbase/LockerArt.h"

#include <QPainter>
#include <QPainterPath>

namespace locker {
namespace {

// The padlock's outline in a unit square: a rounded body under a shackle.
void paintPadlock(QPainter& painter, int size, const QColor& body, const QColor& shackle,
                  const QColor& keyhole) {
  const double s = size;
  painter.setRenderHint(QPainter::Antialiasing);

  QPen shacklePen(shackle, s * 0.11, Qt::SolidLine, Qt::FlatCap);
  painter.setPen(shacklePen);
  painter.setBrush(Qt::NoBrush);
  QPainterPath arc;
  arc.moveTo(s * 0.30, s * 0.48);
  arc.lineTo(s * 0.30, s * 0.32);
  arc.arcTo(QRectF(s * 0.30, s * 0.10, s * 0.40, s * 0.40), 180, -180);
  arc.lineTo(s * 0.70, s * 0.48);
  painter.drawPath(arc);

  painter.setPen(Qt::NoPen);
  painter.setBrush(body);
  painter.drawRoundedRect(QRectF(s * 0.16, s * 0.44, s * 0.68, s * 0.48), s * 0.08, s * 0.08);

  painter.setBrush(keyhole);
  painter.drawEllipse(QPointF(s * 0.50, s * 0.62), s * 0.07, s * 0.07);
  painter.drawRect(QRectF(s * 0.475, s * 0.64, s * 0.05, s * 0.16));
}

}  // namespace

QImage drawLockerIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paintPadlock(painter, size, QColor(0xd9, 0x8c, 0x1f), QColor(0x5c, 0x63, 0x70),
               QColor(0x3a, 0x25, 0x08));
  return image;
}

QImage drawLockerIconMono(int size) {
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  paintPadlock(painter, size, Qt::black, Qt::black, Qt::white);
  return image;
}

QImage drawMakerLogo(int size) {
  const double s = size;
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x1f, 0x4e, 0x79));
  painter.drawRoundedRect(QRectF(s * 0.08, s * 0.08, s * 0.84, s * 0.84), s * 0.18, s * 0.18);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(s * 0.24, s * 0.24, s * 0.52, s * 0.12));
  painter.drawRect(QRectF(s * 0.44, s * 0.24, s * 0.12, s * 0.52));
  return image;
}

}  // namespace locker
