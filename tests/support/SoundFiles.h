#pragma once

#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace test_support {

// A sound file to generate: libsndfile container and sample format.
struct SoundSpec {
  int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  int sampleRate = 44100;
  int channels = 2;
  double seconds = 1.0;
  std::int64_t frames() const;
};

// The sample every generated file holds at a frame and channel: a scrambled
// pattern, so a part shifted by one frame or with swapped bytes cannot match.
std::int16_t patternSample(std::int64_t frame, int channel);

// Writes the pattern (16-bit and narrower formats hold it exactly; wider ones
// hold it in their top 16 bits); throws when the file cannot be written.
void writeSound(const std::filesystem::path& path, const SoundSpec& spec);

struct SoundData {
  SF_INFO info{};
  std::vector<std::int16_t> samples;  // interleaved
  std::int64_t frames() const { return info.frames; }
};
// Reads a whole (small) file back through libsndfile; info.frames is 0 when it
// does not open or reads short.
SoundData readSound(const std::filesystem::path& path);

}  // namespace test_support
