#pragma once

#include <filesystem>
#include <vector>

namespace test_support {

// A stretch of a generated sound: a sine of `amplitude` (0..1 of full scale)
// in the channels of `channelMask` (bit 0 the first channel), silence (exact
// zeros) elsewhere. Amplitude 0 makes the whole stretch silent.
struct ToneStretch {
  double seconds = 1.0;
  double amplitude = 0.5;
  double frequency = 440.0;
  unsigned channelMask = ~0u;
};

// Writes the stretches one after another as a 16-bit WAV file; throws when
// the file cannot be written.
void writeTones(const std::filesystem::path& path, int sampleRate, int channels,
                const std::vector<ToneStretch>& stretches);

}  // namespace test_support
