#include "tests/support/SoundFiles.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace test_support {

std::int64_t SoundSpec::frames() const { return std::llround(seconds * sampleRate); }

std::int16_t patternSample(std::int64_t frame, int channel) {
  std::uint32_t x = static_cast<std::uint32_t>(frame) * 2654435761u ^
                    static_cast<std::uint32_t>(channel + 1) * 40503u;
  x ^= x >> 15;
  return static_cast<std::int16_t>(x >> 8);
}

void writeSound(const std::filesystem::path& path, const SoundSpec& spec) {
  SF_INFO info{};
  info.samplerate = spec.sampleRate;
  info.channels = spec.channels;
  info.format = spec.format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file)
    throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
  const std::int64_t total = spec.frames();
  std::vector<int> block;
  for (std::int64_t start = 0; start < total; start += 4096) {
    const std::int64_t count = std::min<std::int64_t>(4096, total - start);
    block.resize(static_cast<std::size_t>(count * spec.channels));
    for (std::int64_t f = 0; f < count; ++f)
      for (int c = 0; c < spec.channels; ++c)
        block[static_cast<std::size_t>(f * spec.channels + c)] =
            static_cast<int>(patternSample(start + f, c)) * 65536;
    if (sf_writef_int(file, block.data(), count) != count) {
      sf_close(file);
      throw std::runtime_error("short write to " + path.string());
    }
  }
  sf_close(file);
}

SoundData readSound(const std::filesystem::path& path) {
  SoundData data;
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &data.info);
  if (!file) {
    data.info = {};
    return data;
  }
  data.samples.resize(static_cast<std::size_t>(data.info.frames * data.info.channels));
  const sf_count_t got = sf_readf_short(file, data.samples.data(), data.info.frames);
  sf_close(file);
  if (got != data.info.frames) data.info = {};
  return data;
}

}  // namespace test_support
