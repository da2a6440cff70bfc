#pragma once

#include <QImage>

namespace media_test {

// The frame number (mod 30) a decoded picture of a makeClip clip shows: the
// clip codes it in the brightness, which RGB holds stretched to full range.
int frameNumberShown(const QImage& picture);

}  // namespace media_test
