#pragma once

#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace video_test {

using Scratch = test_support::ScratchFolder;
using test_support::entriesOf;
using test_support::readBytes;
using test_support::writeBytes;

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
