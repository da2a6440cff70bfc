#include "tests/support/ToneFiles.h"

#include <sndfile.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace test_support {

void writeTones(const std::filesystem::path& path, int sampleRate, int channels,
                const std::vector<ToneStretch>& stretches) {
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file)
    throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
  std::vector<short> frame(static_cast<std::size_t>(channels));
  bool ok = true;
  for (const ToneStretch& stretch : stretches) {
    const auto frames = static_cast<std::int64_t>(std::llround(stretch.seconds * sampleRate));
    for (std::int64_t f = 0; f < frames && ok; ++f) {
      const double phase = 2.0 * std::numbers::pi * stretch.frequency * f / sampleRate;
      const auto value =
          static_cast<short>(std::lround(32767.0 * stretch.amplitude * std::sin(phase)));
      for (int c = 0; c < channels; ++c)
        frame[static_cast<std::size_t>(c)] = (stretch.channelMask >> c) & 1u ? value : 0;
      ok = sf_writef_short(file, frame.data(), 1) == 1;
    }
  }
  sf_close(file);
  if (!ok) throw std::runtime_error("short write to " + path.string());
}

}  // namespace test_support
