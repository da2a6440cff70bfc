// The silence finder's reading of a source: levels of every frame and the
// meter at the position, with the jumps a playing movie makes (on from the
// start, far ahead, back), never a crash or a level out of range. The first
// byte picks the extension, as for fuzz_media_open, so the two share seeds.
#include "FuzzFile.h"
#include "platform/media/Movie.h"
#include "platform/media/SoundLevels.h"

#include <array>
#include <vector>

namespace {

constexpr std::array<const char*, 2> kNames = {"in.wav", "in.aiff"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string path = fuzz::writeInput(kNames[data[0] % kNames.size()], data + 1, size - 1);
  std::shared_ptr<const platform::Movie> movie = platform::Movie::open(path);
  if (!movie) return 0;
  const auto levels = platform::SoundLevels::open(movie, 1);
  if (!levels) return 0;
  const std::int64_t frames = levels->frameCount();
  const double seconds = static_cast<double>(frames) / levels->sampleRate();
  std::vector<std::uint8_t> frameLevels;
  for (const double at : {0.0, 0.05, seconds, seconds / 2, 0.01}) {
    if (const auto meter = levels->meterAt(at);
        meter && (meter->left < 0 || meter->left > 255 || meter->right < 0 || meter->right > 255))
      __builtin_trap();
    levels->bandLevelsAt(at, platform::SoundLevels::kBandCount);
    const std::int64_t first = levels->frameAt(at);
    if (levels->frameLevels(first, std::min<std::int64_t>(4096, frames - first), frameLevels) &&
        frameLevels.size() != static_cast<std::size_t>(std::max<std::int64_t>(
                                  0, std::min<std::int64_t>(4096, frames - first))))
      __builtin_trap();
  }
  return 0;
}
