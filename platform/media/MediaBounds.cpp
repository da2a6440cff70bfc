#include "platform/media/MediaBounds.h"

#include <cmath>

namespace platform::MediaBounds {

bool soundShapeIsReal(int sampleRate, int channels) {
  return sampleRate >= kLowestSampleRate && sampleRate <= kHighestSampleRate && channels >= 1 &&
         channels <= kMostChannels;
}

bool samplesFitFile(std::int64_t frames, int channels, int bytesPerSample, std::uint64_t fileSize) {
  if (frames < 0 || channels <= 0 || bytesPerSample <= 0) return false;
  const std::uint64_t frameBytes =
      static_cast<std::uint64_t>(channels) * static_cast<std::uint64_t>(bytesPerSample);
  return static_cast<std::uint64_t>(frames) <= fileSize / frameBytes;
}

bool durationFitsFile(double seconds, std::uint64_t fileSize) {
  return std::isfinite(seconds) && seconds >= 0 &&
         seconds * kLeastBytesPerSecond <= static_cast<double>(fileSize);
}

bool pictureSizeIsReal(int width, int height) {
  return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide &&
         std::int64_t{width} * height <= kMostPixels;
}

bool pictureIsReal(const AVStream& stream) {
  const AVCodecParameters& parameters = *stream.codecpar;
  if (!pictureSizeIsReal(parameters.width, parameters.height)) return false;
  // r_frame_rate is FFmpeg's guess from timestamps; only a declared average
  // is held against the file.
  const AVRational rate = stream.avg_frame_rate;
  if (rate.num <= 0 || rate.den <= 0) return true;
  const double fps = av_q2d(rate);
  return fps >= kSlowestPictureRate && fps <= kFastestPictureRate;
}

bool soundStreamIsReal(const AVStream& stream) {
  return soundShapeIsReal(stream.codecpar->sample_rate, stream.codecpar->ch_layout.nb_channels);
}

}  // namespace platform::MediaBounds
