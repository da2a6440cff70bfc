#include "cutter/video/Pictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace cutter::video {
namespace {

// A strip of film on a plum tile, its frames cut apart by a red line.
QImage drawIcon() {
  QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x5b, 0x2a, 0x6e));
  painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

  painter.setBrush(QColor(0x1d, 0x1d, 0x24));
  painter.drawRect(QRectF(8, 16, 48, 32));
  painter.setBrush(Qt::white);
  for (int i = 0; i < 6; ++i) {
    painter.drawRoundedRect(QRectF(10 + i * 8, 18, 4, 4), 1, 1);
    painter.drawRoundedRect(QRectF(10 + i * 8, 42, 4, 4), 1, 1);
  }
  painter.setBrush(QColor(0x8f, 0xc9, 0xe8));
  painter.drawRect(QRectF(11, 25, 18, 14));
  painter.drawRect(QRectF(35, 25, 18, 14));

  painter.setPen(QPen(QColor(0xe0, 0x3c, 0x31), 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(32, 8), QPointF(32, 56));
  painter.end();
  return image;
}

}  // namespace

platform::Picture videoCutterIcon() {
  static const platform::Picture icon(QPixmap::fromImage(drawIcon()));
  return icon;
}

}  // namespace cutter::video
