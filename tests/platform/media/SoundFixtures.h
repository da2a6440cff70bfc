#pragma once

#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace media_test {

// A private folder for one test, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Names of every entry, hidden ones included.
  std::vector<std::string> entries() const;

 private:
  std::filesystem::path path_;
};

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
// hold it in their top 16 bits).
void writeSound(const std::filesystem::path& path, const SoundSpec& spec);

struct SoundData {
  SF_INFO info{};
  std::vector<std::int16_t> samples;  // interleaved
  std::int64_t frames() const { return info.frames; }
};
// Reads a whole (small) file back through libsndfile; info.frames is 0 on failure.
SoundData readSound(const std::filesystem::path& path);

void writeBytes(const std::filesystem::path& path, const std::string& bytes);
std::string readBytes(const std::filesystem::path& path);

// Runs a program with arguments, no shell between; returns its exit status.
int runProgram(const std::vector<std::string>& argv);

}  // namespace media_test
