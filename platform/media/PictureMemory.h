#pragma once

#include <cstdint>
#include <string>

namespace platform {

// How many pictures the decoders and the picture encoder keep in flight,
// by the pictures' size. Up to HD every core gets pictures of its own; past
// it memory grows with the pictures, so fewer of them are in flight: the
// decoder runs fewer frame threads, and x264 runs fewer frame threads (at
// the largest sizes it splits each picture among its threads instead) and
// looks fewer pictures ahead.
namespace PictureMemory {

// Pictures up to this many pixels take FFmpeg's and x264's own counts.
constexpr std::int64_t kHdPixels = std::int64_t{1920} * 1088;

// A picture decoder's thread count for pictures of width x height; 0 for
// FFmpeg's own (one per core).
int decoderThreads(int width, int height);

// x264's options for pictures of width x height beyond its preset ("" up to HD).
std::string encoderOptions(int width, int height);

}  // namespace PictureMemory
}  // namespace platform
