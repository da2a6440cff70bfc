#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <vector>

class QPainter;

namespace cutter {

// The equalizer display: one red bar per band level (0..255), darker red for
// the low bands, on white, the size of the canvas it is drawn into.
QImage equalizerPicture(const std::vector<std::uint8_t>& levels, QSize size);

// The output meter: for one channel a blue column over the whole width, for
// two channels a column each, as high as the level (0..255) is of 255. Other
// channel counts draw nothing.
void paintOutputMeter(QPainter& painter, QSize size, int channels, int left, int right);

}  // namespace cutter
