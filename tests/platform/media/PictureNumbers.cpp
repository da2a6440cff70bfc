#include "PictureNumbers.h"

#include "VideoClips.h"

namespace media_test {

int frameNumberShown(const QImage& picture) {
  double sum = 0;
  int count = 0;
  for (int y = picture.height() / 4; y < picture.height() * 3 / 4; ++y) {
    for (int x = picture.width() / 4; x < picture.width() * 3 / 4; ++x) {
      sum += qGray(picture.pixel(x, y));
      ++count;
    }
  }
  const double luma = 16 + (sum / count) * 219.0 / 255.0;
  return frameNumberOf(luma);
}

}  // namespace media_test
