#include "cutter/markers/LevelDisplays.h"

#include <QPainter>

#include <algorithm>

namespace cutter {
namespace {

// A column of width w at x showing level: white above, blue below.
void paintColumn(QPainter& painter, int x, int w, int height, int level) {
  const int y = height - static_cast<int>(static_cast<double>(level) / 255.0 * height);
  painter.fillRect(x, 0, w, y, QColor(255, 255, 255));
  painter.fillRect(x, y, w, height - y, QColor(0, 0, 255));
}

}  // namespace

QImage equalizerPicture(const std::vector<std::uint8_t>& levels, QSize size) {
  QImage picture(size, QImage::Format_ARGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  const int bands = static_cast<int>(levels.size());
  const int barWidth = bands > 0 ? size.width() / 8 : 0;
  for (int band = 0; band < bands; ++band) {
    const int red = std::min(255, 128 + band * 128 / 7);
    const int barHeight = levels[static_cast<std::size_t>(band)] * size.height() / 256;
    painter.fillRect(band * barWidth, size.height() - barHeight, barWidth - 3, barHeight,
                     QColor(red, 0, 0));
  }
  return picture;
}

void paintOutputMeter(QPainter& painter, QSize size, int channels, int left, int right) {
  if (channels == 1) {
    paintColumn(painter, 0, size.width(), size.height(), left);
  } else if (channels == 2) {
    const int half = size.width() / 2;
    paintColumn(painter, 0, half, size.height(), left);
    paintColumn(painter, half, half, size.height(), right);
  }
}

}  // namespace cutter
