#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace media_test {

// A generated clip whose every picture shows its own number: the left half's
// brightness codes n mod 30, the right half's n / 30 mod 30 (16 + 7 levels a
// step), so up to 900 pictures tell their number after lossy coding. 160x120
// H.264 with keyframes every 12 pictures and a 44.1 kHz stereo sine, at
// `rate` ("30000/1001", "24"...). Variable: every fifth picture lasts three
// times as long, the timing a variable-rate camera gives. `sound`, when
// given, is an FFmpeg source description in place of the sine (its rate and
// channels are kept). False when ffmpeg failed.
bool makeNumberedClip(const std::filesystem::path& path, const std::string& rate, double seconds,
                      bool variable = false, const std::string& sound = {});

// A numbered clip of `seconds` on a 60 fps grid that keeps, of every half
// second's 30 pictures, the three before the half second and the three from
// it: pictures on and just beside every half-second cut, gaps of 16.7 and
// 383 ms, the last picture 16.7 ms long. `muxing` adds output options (a
// time scale, a container's).
bool makeGappedClip(const std::filesystem::path& path, double seconds,
                    const std::vector<std::string>& muxing = {});

// What a movie file's pictures and sound hold.
struct NumberedPictures {
  std::vector<int> numbers;   // of every picture, in showing order
  std::vector<double> times;  // of every picture, seconds from the stream's first
  double pictureSeconds = 0;  // from the first picture's start to the last one's end
  double soundSeconds = 0;
  int rateNum = 0, rateDen = 0;  // the stream's average frame rate
};
NumberedPictures readNumberedPictures(const std::filesystem::path& path);

}  // namespace media_test
