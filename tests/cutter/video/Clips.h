#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace video_test {

// A private folder under $TMPDIR for one test, removed with what it holds.
class Scratch {
 public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Names in a folder, hidden ones included, sorted; empty when it is missing.
std::vector<std::string> entriesOf(const std::filesystem::path& folder);
void writeBytes(const std::filesystem::path& path, const std::string& bytes);
std::string readBytes(const std::filesystem::path& path);

// Runs the ffmpeg program with these arguments (no shell between) and
// expects it to succeed.
void runFfmpeg(const std::vector<std::string>& arguments);

// A test clip made by the ffmpeg program: 320x240 test pattern at 25 fps,
// H.264 with keyframes every 12 frames, and (withSound) a stereo 44.1 kHz
// sine in AAC. withPictures false makes a sound-only file.
void makeClip(const std::filesystem::path& path, double seconds, bool withSound = true,
              bool withPictures = true);

// What a written part holds, read back through FFmpeg.
struct PartFacts {
  bool opened = false;
  std::string videoCodec;
  int width = 0;
  int height = 0;
  int frames = 0;
  double frameRate = 0;
  std::string audioCodec;
  double soundSeconds = 0;
  double pictureSeconds() const { return frameRate > 0 ? frames / frameRate : 0; }
};
PartFacts readPart(const std::filesystem::path& path);

}  // namespace video_test
