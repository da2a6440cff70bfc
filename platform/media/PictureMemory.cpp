#include "platform/media/PictureMemory.h"

#include <algorithm>
#include <thread>

namespace platform::PictureMemory {
namespace {

// Decoded pictures in flight: each frame thread holds one, of at most two
// bytes a pixel (4:2:2 at 8 bits).
constexpr std::int64_t kDecoderBytes = std::int64_t{256} << 20;
constexpr std::int64_t kDecodedBytesPerPixel = 2;
// What x264 keeps, measured at 3840x2160 and 8192x4352: about 27 bytes a
// pixel to encode at all, 25 more for its B-pictures, 2 more for each
// picture it looks ahead at. The pictures looked ahead at hold no more than
// this many pixels together (three at 3840x2160, none at the largest).
constexpr std::int64_t kLookaheadPixels = std::int64_t{32'000'000};
constexpr int kPresetLookahead = 10;
// B-pictures up to this size (5120x2880 and a little more).
constexpr std::int64_t kMostPixelsWithBPictures = std::int64_t{16'000'000};
// Each frame thread of x264 holds pictures of its own (about 100 MB more a
// thread at 3840x2160): its threads' pictures hold no more than this many
// pixels together (three threads at 3840x2160). Below two, x264 shares each
// picture among its threads instead (sliced threads), half as fast but with
// one picture in flight.
constexpr std::int64_t kFrameThreadPixels = std::int64_t{28'000'000};

std::int64_t pixelsOf(int width, int height) {
  return static_cast<std::int64_t>(std::max(width, 0)) * std::max(height, 0);
}

}  // namespace

int decoderThreads(int width, int height) {
  const std::int64_t pixels = pixelsOf(width, height);
  if (pixels <= kHdPixels) return 0;
  const auto cores = static_cast<std::int64_t>(std::max(1u, std::thread::hardware_concurrency()));
  return static_cast<int>(
      std::clamp<std::int64_t>(kDecoderBytes / (pixels * kDecodedBytesPerPixel), 1, cores));
}

std::string encoderOptions(int width, int height) {
  const std::int64_t pixels = pixelsOf(width, height);
  if (pixels <= kHdPixels) return {};
  const std::int64_t lookahead =
      std::min<std::int64_t>(kLookaheadPixels / pixels, kPresetLookahead);
  const std::int64_t frameThreads = kFrameThreadPixels / pixels;
  std::string options = frameThreads >= 2 ? "threads=" + std::to_string(frameThreads)
                                          : std::string("sliced-threads=1");
  options += ":rc-lookahead=" + std::to_string(lookahead);
  if (pixels > kMostPixelsWithBPictures) options += ":bframes=0";
  return options;
}

}  // namespace platform::PictureMemory
