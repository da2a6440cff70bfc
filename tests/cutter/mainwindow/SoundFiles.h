#pragma once

#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace cutter_test {

// A private folder for one test, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Names of the folder's entries, hidden ones included, sorted.
  std::vector<std::string> entries() const;

 private:
  std::filesystem::path path_;
};

// Names of a folder's entries, hidden ones included, sorted; empty when the
// folder does not exist.
std::vector<std::string> entriesOf(const std::filesystem::path& folder);

// A sound file to generate through libsndfile.
struct SoundSpec {
  int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  int sampleRate = 44100;
  int channels = 2;
  double seconds = 1.0;
  std::int64_t frames() const;
};

// The sample a generated file holds at a frame and channel: a scrambled
// pattern, so a part shifted by one frame cannot match.
std::int16_t patternSample(std::int64_t frame, int channel);

void writeSound(const std::filesystem::path& path, const SoundSpec& spec);

struct SoundData {
  SF_INFO info{};
  std::vector<std::int16_t> samples;  // interleaved
  std::int64_t frames() const { return info.frames; }
};
// The whole file read back; info.frames is 0 when it does not open.
SoundData readSound(const std::filesystem::path& path);

void writeBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace cutter_test
