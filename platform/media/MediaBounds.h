#pragma once

#include "platform/media/SoundFormat.h"

#include <cstdint>

extern "C" {
#include <libavformat/avformat.h>
}

namespace platform {

// What no real recording has. A header claiming it lies, and is refused when
// the file opens, before it costs minutes and gigabytes in a split.
namespace MediaBounds {

constexpr int kLowestSampleRate = 1000;
constexpr int kHighestSampleRate = 768000;
// The exporters mix sound down through libswresample, which mixes any count
// up to 7.1 (and a few fixed layouts above it).
constexpr int kMostChannels = 8;
// No compressed sound or picture stream, container included, is smaller
// than this per second of playing time.
constexpr double kLeastBytesPerSecond = 16;
// Pictures: sides up to this, and a declared rate in this range.
constexpr int kLargestSide = 16384;
// The largest picture H.264 encodes (level 6.2: 139264 macroblocks, 8192x4352);
// decoding, scaling and encoding such pictures peaks at about 0.93 GB on 8
// cores (PictureMemory.h).
constexpr std::int64_t kMostPixels = std::int64_t{8192} * 4352;
constexpr double kSlowestPictureRate = 1.0 / 60;
constexpr double kFastestPictureRate = 1000;

// A sample rate and channel count a recording can have.
bool soundShapeIsReal(int sampleRate, int channels);
// Uncompressed samples: the frames a header promises fit into the file.
bool samplesFitFile(std::int64_t frames, int channels, int bytesPerSample, std::uint64_t fileSize);
// Compressed media: the playing time a header claims fits into the file.
bool durationFitsFile(double seconds, std::uint64_t fileSize);
// A picture's sides and pixel count.
bool pictureSizeIsReal(int width, int height);
// A picture stream's size, and its average rate when it declares one.
bool pictureIsReal(const AVStream& stream);
// A sound stream of a container opened by FFmpeg.
bool soundStreamIsReal(const AVStream& stream);

}  // namespace MediaBounds
}  // namespace platform
