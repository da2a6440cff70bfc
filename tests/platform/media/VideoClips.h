#pragma once

#include "platform/media/EditableMovie.h"

#include <filesystem>
#include <memory>
#include <string>

namespace media_test {

// A generated test clip: 320x240 at 25 fps whose every frame's brightness
// tells its number (16 + 7 × (n mod 30), so neighbours differ by 7 levels),
// keyframes every 12 frames, and a stereo 44.1 kHz sine, written by the
// ffmpeg program. H.264 and AAC in .mov/.mp4/.m4v, DV in .dv, MPEG-4 part 2
// and PCM in .avi. Returns false when ffmpeg failed.
bool makeClip(const std::filesystem::path& path, double seconds, bool withSound = true);

// What a written movie file holds, read back through FFmpeg.
struct ClipFacts {
  bool opened = false;
  std::string format;  // the demuxer's names ("mov,mp4,m4a,3gp,3g2,mj2", "dv")
  std::string videoCodec;
  int width = 0;
  int height = 0;
  double frameRate = 0;
  int frames = 0;             // picture packets
  int firstFrameNumber = -1;  // from the brightness of the first picture
  int lastFrameNumber = -1;
  std::string audioCodec;  // empty without sound
  int sampleRate = 0;
  int channels = 0;
  double soundSeconds = 0;  // as the container states it, else decoded samples / rate
  double pictureSeconds() const { return frameRate > 0 ? frames / frameRate : 0; }
};
ClipFacts readClip(const std::filesystem::path& path);

// The part [start, start + length) of a source as the split makes it: a new
// temporary movie at `temp` holding the range of every picture track (at
// width x height, the source's size for 0) and sound track, saved and opened
// again. nullptr when a step failed.
std::unique_ptr<platform::Movie> partMovie(const platform::Movie& source,
                                           const std::filesystem::path& temp, double start,
                                           double length, int width = 0, int height = 0);

// The frame number (mod 30) a clip's frame brightness stands for.
int frameNumberOf(double brightness);

}  // namespace media_test
