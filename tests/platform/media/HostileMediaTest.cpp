// Files built to hang, flood or mislead the open: each fails at once.
#include "platform/media/EditableMovie.h"
#include "platform/media/MediaBounds.h"
#include "platform/media/Movie.h"
#include "platform/media/MovieExporter.h"

#include "TestNames.h"
#include "VideoClips.h"
#include "tests/support/Bounded.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using test_support::ScratchFolder;
using test_support::SoundSpec;

std::string be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

void patch(const std::filesystem::path& path, std::size_t at, const std::string& bytes) {
  std::string file = test_support::readBytes(path);
  file.replace(at, bytes.size(), bytes);
  test_support::writeBytes(path, file);
}

std::string le32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}

// A WAV of one second whose header claims another sample rate.
void wavClaiming(const std::filesystem::path& path, std::uint32_t rate) {
  test_support::writeSound(path, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 2, 1.0});
  patch(path, 24, le32(rate) + le32(rate * 4));
}

// The 80-bit extended float of AIFF's COMM chunk for a whole number.
std::string extended(std::uint64_t value) {
  int exponent = 63;
  while (!(value & (std::uint64_t{1} << 63))) {
    value <<= 1;
    --exponent;
  }
  std::string bytes;
  const unsigned biased = 16383 + exponent;
  bytes += static_cast<char>(biased >> 8);
  bytes += static_cast<char>(biased);
  for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift);
  return bytes;
}

// An AU file (FFmpeg's road) of µ-law samples with the header fields given.
void au(const std::filesystem::path& path, std::uint32_t dataBytes, std::uint32_t rate,
        std::uint32_t channels, std::size_t actualBytes) {
  test_support::writeBytes(path, ".snd" + be32(24) + be32(dataBytes) + be32(1) + be32(rate) +
                                     be32(channels) + std::string(actualBytes, '\x7f'));
}

struct HostileCase {
  const char* name;
  void (*make)(const std::filesystem::path& path);
};

const HostileCase kHostile[] = {
    // libsndfile would open the SD2 file's companion blocking and unchecked.
    {"fifo-fork.sd2",
     [](const auto& path) {
       test_support::writeSound(path, {SF_FORMAT_SD2 | SF_FORMAT_PCM_16, 44100, 2, 0.5});
       const auto fork = path.parent_path() / ("._" + path.filename().string());
       std::filesystem::remove(fork);
       ::mkfifo(fork.c_str(), 0600);
     }},
    {"zero-fork.sd2",
     [](const auto& path) {
       test_support::writeSound(path, {SF_FORMAT_SD2 | SF_FORMAT_PCM_16, 44100, 2, 0.5});
       const auto fork = path.parent_path() / ("._" + path.filename().string());
       std::filesystem::remove(fork);
       std::filesystem::create_symlink("/dev/zero", fork);
     }},
    {"zero-link.wav", [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); }},
    {"fifo.mp3", [](const auto& path) { ::mkfifo(path.c_str(), 0600); }},
    // Headers that lie about the sound.
    {"536MHz.wav", [](const auto& path) { wavClaiming(path, 536893986); }},
    {"1Hz.wav", [](const auto& path) { wavClaiming(path, 1); }},
    {"999Hz.wav", [](const auto& path) { wavClaiming(path, 999); }},
    {"800MHz.aiff",
     [](const auto& path) {
       test_support::writeSound(path, {SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 8000, 1, 1.0});
       const std::string file = test_support::readBytes(path);
       patch(path, file.find("COMM") + 16, extended(800000000));
     }},
    {"nine-channels.wav",
     [](const auto& path) {
       test_support::writeSound(path, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 9, 0.1});
     }},
    {"au-longer-than-its-file.au", [](const auto& path) { au(path, 0x7ffffff0, 8000, 1, 8000); }},
    {"au-1Hz.au", [](const auto& path) { au(path, 8000, 1, 1, 8000); }},
    {"au-forty-channels.au", [](const auto& path) { au(path, 8000, 8000, 40, 8000); }},
};

class HostileMedia : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileMedia, RefusedAtOnce) {
  ScratchFolder folder;
  const auto path = folder / GetParam().name;
  GetParam().make(path);
  // A child that hangs or floods is killed at the limit: the test fails, CI
  // goes on.
  EXPECT_TRUE(test_support::finishesWithin(20s, [&] {
    return platform::Movie::open(path) == nullptr &&
           platform::EditableMovie::openEditable(path) == nullptr &&
           platform::EditableMovie::openEditableVideo(path) == nullptr;
  }));
  // Nothing of the open stays in the temporary folder.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path().parent_path()))
    EXPECT_NE(entry.path().filename().string().rfind("sd2-fork-", 0), 0u) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Files, HostileMedia, testing::ValuesIn(kHostile),
                         [](const auto& info) { return media_test::testNameOf(info.param.name); });

// The bounds refuse only what no recording has: their edges open.
TEST(HostileMediaBounds, RealShapesAtTheEdgesOpen) {
  ScratchFolder folder;
  const struct {
    const char* name;
    SoundSpec spec;
  } cases[] = {
      {"1kHz.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1000, 1, 1.0}},
      {"768kHz.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_24, 768000, 2, 0.1}},
      {"eight-channels.aiff", {SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 48000, 8, 0.2}},
      {"one-frame.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 1.0 / 44100}},
  };
  for (const auto& c : cases) {
    test_support::writeSound(folder / c.name, c.spec);
    EXPECT_NE(platform::Movie::open(folder / c.name), nullptr) << c.name;
  }
  au(folder / "honest.au", 8000, 8000, 1, 8000);
  const auto honest = platform::Movie::open(folder / "honest.au");
  ASSERT_NE(honest, nullptr);
  EXPECT_NEAR(honest->Duration(), 1.0, 0.01);
}

// The video cutter's pictures: a rate no camera records is refused, sizes
// and rates of real clips open.
TEST(HostileMediaBounds, PictureRatesNoCameraRecordsAreRefused) {
  ScratchFolder folder;
  const auto fast = folder / "fast.mov";
  ASSERT_EQ(test_support::runProgram({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
                                      "testsrc=size=64x48:rate=5000:duration=0.02", "-c:v", "mpeg4",
                                      fast.string()}),
            0);
  EXPECT_EQ(platform::EditableMovie::openEditableVideo(fast), nullptr);
  EXPECT_EQ(platform::Movie::open(fast), nullptr);

  const auto real = folder / "real.mov";
  ASSERT_TRUE(media_test::makeClip(real, 1.0));
  EXPECT_NE(platform::EditableMovie::openEditableVideo(real), nullptr);
}

// A picture's sides and its pixel count: the count bounds what one picture
// costs to decode, scale and encode.
TEST(HostileMediaBounds, PicturesAboveThePixelBudgetAreRefused) {
  const struct {
    int width, height;
    bool real;
  } cases[] = {
      {8192, 4352, true},  {4352, 8192, true},  {16384, 2176, true}, {7680, 4320, true},
      {8192, 4353, false}, {8193, 4352, false}, {8192, 8192, false}, {16000, 16000, false},
      {16385, 2, false},   {0, 480, false},     {640, -1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::MediaBounds::pictureSizeIsReal(c.width, c.height), c.real)
        << c.width << "x" << c.height;
}

// The header names a picture of 16000x16000 (the stream holds 64x48): refused
// before a picture of that size is decoded.
TEST(HostileMediaBounds, HugePictureInTheHeaderIsRefusedAtOpen) {
  ScratchFolder folder;
  const auto path = folder / "huge.mov";
  ASSERT_EQ(test_support::runProgram({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
                                      "testsrc=size=64x48:rate=1:duration=2", "-c:v", "mjpeg",
                                      path.string()}),
            0);
  EXPECT_NE(platform::EditableMovie::openEditableVideo(path), nullptr);
  // The sample description's width and height, 28 bytes from its codec tag.
  const std::string file = test_support::readBytes(path);
  const std::size_t tag = file.find("jpeg", file.find("stsd"));
  ASSERT_NE(tag, std::string::npos);
  ASSERT_EQ(file.substr(tag + 28, 4), std::string("\0\x40\0\x30", 4));
  patch(path, tag + 28, std::string("\x3e\x80\x3e\x80", 4));
  EXPECT_TRUE(test_support::finishesWithin(20s, [&] {
    return platform::EditableMovie::openEditableVideo(path) == nullptr &&
           platform::Movie::open(path) == nullptr;
  }));
}

// A movie header with time scale 0 claims 3000 s for a 3 s clip (FFmpeg
// counts its 3000 units as seconds); the streams' own lengths tell the truth.
TEST(HostileMediaBounds, MovieHeaderClaimingMoreThanItsStreamsHoldPlaysTheStreams) {
  ScratchFolder folder;
  for (const char* name : {"claims.mov", "claims.mp4"}) {
    SCOPED_TRACE(name);
    const auto path = folder / name;
    ASSERT_EQ(test_support::runProgram({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
                                        "testsrc=size=320x240:rate=25:duration=3", "-f", "lavfi",
                                        "-i", "sine=duration=3", "-c:v", "mpeg4", "-q:v", "2",
                                        "-c:a", "aac", path.string()}),
              0);
    const auto honest = platform::EditableMovie::openEditableVideo(path);
    ASSERT_NE(honest, nullptr);
    EXPECT_NEAR(honest->Duration(), 3.0, 0.05);
    // Large enough that 3000 s passes the bytes-a-second bound.
    ASSERT_GT(std::filesystem::file_size(path), 3000 * 16u);
    const std::string file = test_support::readBytes(path);
    const std::size_t header = file.find("mvhd");
    ASSERT_NE(header, std::string::npos);
    ASSERT_EQ(file.substr(header + 16, 8), be32(1000) + be32(3000));
    patch(path, header + 16, be32(0));

    const auto lying = platform::EditableMovie::openEditableVideo(path);
    ASSERT_NE(lying, nullptr);
    EXPECT_NEAR(lying->Duration(), 3.0, 0.05);
    for (int i = 1; i <= lying->TrackCount(); ++i)
      EXPECT_NEAR(lying->Track(i)->Duration(), 3.0, 0.05) << lying->Track(i)->MediaType();
    const auto movie = platform::Movie::open(path);
    ASSERT_NE(movie, nullptr);
    EXPECT_NEAR(movie->Duration(), 3.0, 0.05);
  }
}

// Divides the durations of an MP4 or MOV's movie, track and media headers
// (mvhd, tkhd, mdhd; versions 0 and 1) by `divisor`, as a writer that
// understates them would; the edit lists stay.
void understateDurations(const std::filesystem::path& path, std::uint64_t divisor) {
  std::string file = test_support::readBytes(path);
  const auto number = [&file](std::size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | static_cast<unsigned char>(file[at + i]);
    return value;
  };
  int patched = 0;
  std::function<void(std::size_t, std::size_t)> walk = [&](std::size_t at, std::size_t end) {
    while (at + 8 <= end) {
      std::uint64_t size = number(at, 4);
      const std::string type = file.substr(at + 4, 4);
      std::size_t body = at + 8;
      if (size == 1) {
        size = number(at + 8, 8);
        body += 8;
      }
      if (size == 0) size = end - at;
      if (size < body - at || at + size > end) return;
      if (type == "moov" || type == "trak" || type == "mdia") walk(body, at + size);
      if (type == "mvhd" || type == "tkhd" || type == "mdhd") {
        const bool wide = file[body] == 1;  // version 1: 64-bit times
        // After version and flags, two times, then the time scale (or, in
        // tkhd, the track's number and a reserved word).
        const std::size_t field = body + 4 + (wide ? 16 : 8) + (type == "tkhd" ? 8 : 4);
        const int bytes = wide ? 8 : 4;
        std::uint64_t value = number(field, bytes) / divisor;
        for (int i = bytes - 1; i >= 0; --i, value >>= 8)
          file[field + static_cast<std::size_t>(i)] = static_cast<char>(value & 0xff);
        ++patched;
      }
      at += size;
    }
  };
  walk(0, file.size());
  ASSERT_GE(patched, 5);  // the movie's, and two of each track
  test_support::writeBytes(path, file);
}

// Headers saying a hundredth of the truth: the index lists the packets past
// it, and they tell where the streams end, so the whole clip is cut.
TEST(HostileMediaBounds, MovieHeadersUnderstatingTheirStreamsPlayEveryPacket) {
  ScratchFolder folder;
  constexpr double kSeconds = 4;
  for (const char* name : {"understated.mp4", "understated.mov"}) {
    SCOPED_TRACE(name);
    const auto path = folder / name;
    ASSERT_TRUE(media_test::makeClip(path, kSeconds));
    understateDurations(path, 100);
    const auto movie = platform::Movie::open(path);
    ASSERT_NE(movie, nullptr);
    EXPECT_NEAR(movie->Duration(), kSeconds, 0.05);
    const auto editable = platform::EditableMovie::openEditableVideo(path);
    ASSERT_NE(editable, nullptr);
    EXPECT_NEAR(editable->Duration(), kSeconds, 0.05);
    for (int i = 1; i <= editable->TrackCount(); ++i)
      EXPECT_NEAR(editable->Track(i)->Duration(), kSeconds, 0.05)
          << editable->Track(i)->MediaType();

    // The last second, past the headers' claim, is there to cut.
    const auto part = media_test::partMovie(*editable, folder / "Temp _1", kSeconds - 1, 1);
    ASSERT_NE(part, nullptr);
    const auto file = folder / (std::string("last") + path.extension().string());
    std::filesystem::remove(file);
    platform::MovieExporter exporter;
    ASSERT_TRUE(exporter.OpenExporter("mpg4", "appl"));
    ASSERT_TRUE(exporter.ConvertMovieToFile(*part, file, 0)) << exporter.Lasterror();
    const media_test::ClipFacts facts = media_test::readClip(file);
    EXPECT_EQ(facts.frames, 25);
    EXPECT_EQ(facts.lastFrameNumber, (static_cast<int>(kSeconds) * 25 - 1) % 30);
    EXPECT_NEAR(facts.soundSeconds, 1.0, 0.05);
  }
}

// The Segment Info's Duration of a Matroska or WebM file, an 8-byte float
// (EBML ID 0x4489, size byte 0x88), multiplied by `factor`.
void scaleSegmentDuration(const std::filesystem::path& path, double factor) {
  const std::string file = test_support::readBytes(path);
  const std::size_t at = file.find("\x44\x89\x88");
  ASSERT_NE(at, std::string::npos);
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = bits << 8 | static_cast<unsigned char>(file[at + 3 + i]);
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  value *= factor;
  std::memcpy(&bits, &value, sizeof bits);
  patch(path, at + 3,
        be32(static_cast<std::uint32_t>(bits >> 32)) + be32(static_cast<std::uint32_t>(bits)));
}

// Matroska streams tell no length of their own, so a Segment Duration that
// lies is not caught by the streams' lengths: the file's last packets tell
// where it ends, whether the claim is too long or too short, or missing
// altogether (a file written to a pipe: no Duration and no index to seek by).
TEST(HostileMediaBounds, MatroskaSegmentClaimingAnotherLengthPlaysItsStreams) {
  ScratchFolder folder;
  const struct {
    const char* name;
    const char* video;
    const char* audio;
    double factor;  // 0: written to a pipe
  } cases[] = {
      {"longer.mkv", "mpeg4", "aac", 100},   {"longer.webm", "libvpx-vp9", "libopus", 100},
      {"shorter.mkv", "mpeg4", "aac", 0.01}, {"shorter.webm", "libvpx-vp9", "libopus", 0.01},
      {"piped.mkv", "mpeg4", "aac", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = folder / c.name;
    const std::string format = path.extension() == ".webm" ? "webm" : "matroska";
    std::vector<std::string> command = {
        "ffmpeg", "-nostdin", "-v",   "error",
        "-f",     "lavfi",    "-i",   "testsrc=size=320x240:rate=25:duration=2",
        "-f",     "lavfi",    "-i",   "sine=duration=2",
        "-c:v",   c.video,    "-c:a", c.audio,
        "-f",     format};
    if (format == "webm")
      command.insert(command.end() - 2, {"-deadline", "realtime", "-cpu-used", "8"});
    if (c.factor > 0) {
      command.push_back(path.string());
      ASSERT_EQ(test_support::runProgram(command), 0);
      scaleSegmentDuration(path, c.factor);
    } else {
      // The shell only sends ffmpeg's output to the file ($0).
      command.push_back("pipe:1");
      command.insert(command.begin(), {"sh", "-c", "exec \"$@\" > \"$0\"", path.string()});
      ASSERT_EQ(test_support::runProgram(command), 0);
    }
    const auto movie = platform::Movie::open(path);
    ASSERT_NE(movie, nullptr);
    EXPECT_NEAR(movie->Duration(), 2.0, 0.05);
    const auto editable = platform::EditableMovie::openEditableVideo(path);
    ASSERT_NE(editable, nullptr);
    EXPECT_NEAR(editable->Duration(), 2.0, 0.05);
    ASSERT_EQ(editable->TrackCount(), 2);
    for (int i = 1; i <= editable->TrackCount(); ++i)
      EXPECT_NEAR(editable->Track(i)->Duration(), 2.0, 0.05) << editable->Track(i)->MediaType();
  }
}

// A picture stream that never gives a picture (its packets all lie past the
// end the file was cut at) makes parts without pictures: refused.
TEST(HostileMediaBounds, PictureStreamWithoutPicturesIsRefused) {
  ScratchFolder folder;
  const auto clip = folder / "clip.mov";
  ASSERT_TRUE(media_test::makeClip(clip, 1.0, false));
  const auto remux = [&](const std::filesystem::path& out, const char* offset) {
    return test_support::runProgram(
        {"ffmpeg", "-nostdin",    "-v",   "error", "-itsoffset", offset,
         "-i",     clip.string(), "-f",   "lavfi", "-i",         "sine=duration=2",
         "-map",   "0:v",         "-map", "1:a",   "-c:v",       "copy",
         "-c:a",   "aac",         "-t",   "2",     out.string()});
  };
  ASSERT_EQ(remux(folder / "pictures.mkv", "0"), 0);
  EXPECT_NE(platform::EditableMovie::openEditableVideo(folder / "pictures.mkv"), nullptr);
  ASSERT_EQ(remux(folder / "none.mkv", "10"), 0);
  EXPECT_EQ(platform::EditableMovie::openEditableVideo(folder / "none.mkv"), nullptr);
}

}  // namespace
