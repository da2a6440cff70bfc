#include "cutter/windowbase/Pictures.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <functional>

namespace cutter {
namespace {

platform::Picture draw(int size, const std::function<void(QPainter&)>& paint) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  paint(painter);
  painter.end();
  return platform::Picture(QPixmap::fromImage(image));
}

// A slate tile with a white "T" standing on a bar.
void paintLogo(QPainter& painter) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x3b, 0x4f, 0x6b));
  painter.drawRoundedRect(QRectF(2, 2, 56, 56), 10, 10);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(14, 14, 32, 7));
  painter.drawRect(QRectF(26.5, 14, 7, 28));
  painter.setBrush(QColor(0xe0, 0x8a, 0x2e));
  painter.drawRect(QRectF(14, 45, 32, 4));
}

// A sound wave on a teal tile, cut through by a red line.
void paintIcon(QPainter& painter) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x1f, 0x6f, 0x78));
  painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
  painter.setBrush(Qt::white);
  const int heights[] = {10, 22, 34, 18, 40, 26, 14, 30, 20, 8};
  for (int i = 0; i < 10; ++i) {
    const qreal x = 9 + i * 4.8;
    painter.drawRoundedRect(QRectF(x, 32 - heights[i] / 2.0, 3, heights[i]), 1.5, 1.5);
  }
  painter.setPen(QPen(QColor(0xe0, 0x3c, 0x31), 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(34.5, 8), QPointF(34.5, 56));
}

}  // namespace

platform::Picture makerLogo() {
  static const platform::Picture logo = draw(60, paintLogo);
  return logo;
}

platform::Picture audioCutterIcon() {
  static const platform::Picture icon = draw(64, paintIcon);
  return icon;
}

}  // namespace cutter
