#include "platform/media/EditableMovie.h"
#include "platform/media/Movie.h"

#include "SplitRoad.h"
#include "TestNames.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <future>
#include <memory>
#include <thread>

namespace {

using test_support::ScratchFolder;
using test_support::SoundSpec;

struct SourceCase {
  const char* name;
  SoundSpec spec;
};

class MovieOpensSource : public testing::TestWithParam<SourceCase> {};

TEST_P(MovieOpensSource, ReportsExactDurationAndOneSoundTrack) {
  ScratchFolder folder;
  const SourceCase& source = GetParam();
  const auto path = folder / source.name;
  test_support::writeSound(path, source.spec);

  const auto movie = platform::Movie::open(path);
  ASSERT_NE(movie, nullptr);
  EXPECT_DOUBLE_EQ(movie->Duration(),
                   static_cast<double>(source.spec.frames()) / source.spec.sampleRate);
  ASSERT_EQ(movie->TrackCount(), 1);
  const platform::MovieTrack* track = movie->Track(1);
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->MediaType(), "soun");
  EXPECT_EQ(track->SampleRate(), source.spec.sampleRate);
  EXPECT_EQ(track->Channels(), source.spec.channels);
  EXPECT_EQ(track->Frames(), source.spec.frames());
  EXPECT_EQ(movie->Track(0), nullptr);
  EXPECT_EQ(movie->Track(2), nullptr);

  const auto editable = platform::EditableMovie::openEditable(path);
  ASSERT_NE(editable, nullptr);
  EXPECT_DOUBLE_EQ(editable->Duration(), movie->Duration());
  EXPECT_NE(editable->SoundTrack(1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, MovieOpensSource,
    testing::Values(SourceCase{"stereo.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 12.5}},
                    SourceCase{"mono.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 3.3}},
                    SourceCase{"stereo48.aif", {SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 48000, 2, 2.0}},
                    SourceCase{"deep.aiff", {SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 44100, 2, 1.5}},
                    SourceCase{"float.wav", {SF_FORMAT_WAV | SF_FORMAT_FLOAT, 96000, 2, 1.0}},
                    SourceCase{"session.sd2", {SF_FORMAT_SD2 | SF_FORMAT_PCM_16, 44100, 2, 2.0}},
                    SourceCase{"named.anything",
                               {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 0.5}}),
    [](const auto& info) { return media_test::testNameOf(info.param.name); });

// Wraps a bare resource fork into the AppleDouble file macOS writes beside a
// file it copies to a foreign volume.
std::string appleDouble(const std::string& resourceFork) {
  auto be32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  std::string out = be32(0x00051607) + be32(0x00020000) + std::string(16, '\0');
  out += std::string{0, 2};  // two entries: Finder info, then the resource fork
  const std::uint32_t finderInfoAt = 26 + 2 * 12;
  out += be32(9) + be32(finderInfoAt) + be32(32);
  out += be32(2) + be32(finderInfoAt + 32) + be32(static_cast<std::uint32_t>(resourceFork.size()));
  return out + std::string(32, '\0') + resourceFork;
}

TEST(MovieOpen, Sd2WithAppleDoubleResourceForkOpensExactly) {
  ScratchFolder folder;
  const auto path = folder / "Take 1.sd2";
  const auto fork = folder / "._Take 1.sd2";
  const SoundSpec spec{SF_FORMAT_SD2 | SF_FORMAT_PCM_16, 44100, 2, 2.0};
  test_support::writeSound(path, spec);
  const auto bareData = test_support::readSound(path);
  test_support::writeBytes(fork, appleDouble(test_support::readBytes(fork)));

  const auto movie = platform::EditableMovie::openEditable(path);
  ASSERT_NE(movie, nullptr);
  EXPECT_DOUBLE_EQ(movie->Duration(), 2.0);
  EXPECT_EQ(movie->Track(1)->Channels(), 2);
  // The unwrapped fork lives only while the file is opened.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path().parent_path()))
    EXPECT_NE(entry.path().filename().string().rfind("sd2-fork-", 0), 0u) << entry.path();

  const auto part = folder / "part.WAV";
  ASSERT_EQ(
      media_test::cutPart(*movie, folder / "Temp _1", 0.5, 1.0, part, media_test::PartType::Wav),
      0);
  const auto data = test_support::readSound(part);
  ASSERT_EQ(data.frames(), 44100);
  EXPECT_TRUE(
      std::equal(data.samples.begin(), data.samples.end(), bareData.samples.begin() + 22050 * 2));
}

TEST(MovieOpen, CompressedAudioOpensThroughFfmpegButIsNotEditable) {
  ScratchFolder folder;
  const auto wav = folder / "tone.wav";
  const auto mp3 = folder / "tone.mp3";
  test_support::writeSound(wav, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 3.0});
  ASSERT_EQ(test_support::runProgram({"ffmpeg", "-nostdin", "-v", "error", "-i", wav.string(),
                                      "-codec:a", "libmp3lame", "-b:a", "128k", mp3.string()}),
            0);

  const auto movie = platform::Movie::open(mp3);
  ASSERT_NE(movie, nullptr);
  EXPECT_NEAR(movie->Duration(), 3.0, 0.1);
  ASSERT_EQ(movie->TrackCount(), 1);
  EXPECT_EQ(movie->Track(1)->MediaType(), "soun");
  EXPECT_EQ(movie->Track(1)->SampleRate(), 44100);
  EXPECT_EQ(platform::EditableMovie::openEditable(mp3), nullptr);
}

TEST(MovieOpen, VideoFileListsVideoAndSoundTracks) {
  ScratchFolder folder;
  const auto clip = folder / "clip.mov";
  ASSERT_EQ(test_support::runProgram({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
                                      "testsrc=size=64x48:rate=10:duration=2", "-f", "lavfi", "-i",
                                      "sine=frequency=440:sample_rate=48000:duration=2", "-codec:v",
                                      "mpeg4", "-codec:a", "pcm_s16le", clip.string()}),
            0);

  const auto movie = platform::Movie::open(clip);
  ASSERT_NE(movie, nullptr);
  EXPECT_NEAR(movie->Duration(), 2.0, 0.1);
  ASSERT_EQ(movie->TrackCount(), 2);
  EXPECT_EQ(movie->Track(1)->MediaType(), "vide");
  EXPECT_EQ(movie->Track(2)->MediaType(), "soun");
  EXPECT_EQ(movie->Track(2)->SampleRate(), 48000);
  EXPECT_EQ(platform::EditableMovie::openEditable(clip), nullptr);
}

// Each maker leaves one file that must not open, neither read-only nor editable.
struct BadFileCase {
  const char* name;
  void (*make)(const ScratchFolder& folder, const std::filesystem::path& path);
};

void truncateTo(const std::filesystem::path& path, std::uintmax_t size) {
  std::filesystem::resize_file(path, size);
}

// A 16-bit stereo WAV whose data chunk holds `bytes` bytes: under 4, not one
// whole sound frame.
template <std::uint32_t bytes>
void wavHolding(const ScratchFolder&, const std::filesystem::path& path) {
  const auto le = [](std::uint32_t v, int size) {
    std::string out;
    for (int i = 0; i < size; ++i) out += static_cast<char>(v >> (8 * i));
    return out;
  };
  test_support::writeBytes(path, "RIFF" + le(36 + bytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) +
                                     le(2, 2) + le(44100, 4) + le(44100 * 4, 4) + le(4, 2) +
                                     le(16, 2) + "data" + le(bytes, 4) +
                                     std::string(bytes, '\x11'));
}

const BadFileCase kBadFiles[] = {
    {"missing.wav", [](const ScratchFolder&, const std::filesystem::path&) {}},
    {"empty.wav",
     [](const ScratchFolder&, const auto& path) { test_support::writeBytes(path, ""); }},
    {"text.wav",
     [](const ScratchFolder&, const auto& path) {
       test_support::writeBytes(path, "These are the minutes of the meeting.\nNothing to hear.\n");
     }},
    {"noise.wav",
     [](const ScratchFolder&, const auto& path) {
       std::string bytes;
       for (int i = 0; i < 600; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
       test_support::writeBytes(path, bytes);
     }},
    {"riff-garbage.wav",
     [](const ScratchFolder&, const auto& path) {
       test_support::writeBytes(path, std::string("RIFF\x10\0\0\0WAVEfmt \xff\xff\xff\x7f", 20));
     }},
    {"cut-header.wav",
     [](const ScratchFolder&, const auto& path) {
       test_support::writeSound(path, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 1.0});
       truncateTo(path, 30);
     }},
    {"cut-in-header.aiff",
     [](const ScratchFolder&, const auto& path) {
       test_support::writeSound(path, {SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 44100, 2, 1.0});
       truncateTo(path, 40);
     }},
    {"no-frame-0.wav", wavHolding<0>},
    {"no-frame-1.wav", wavHolding<1>},
    {"no-frame-2.wav", wavHolding<2>},
    {"no-frame-3.wav", wavHolding<3>},
    {"fork-less.sd2",
     [](const ScratchFolder&, const auto& path) {
       test_support::writeBytes(path, std::string(4000, '\x01'));
     }},
    {"folder.wav",
     [](const ScratchFolder&, const auto& path) { std::filesystem::create_directory(path); }},
    {"pipe.wav", [](const ScratchFolder&, const auto& path) { ::mkfifo(path.c_str(), 0600); }},
};

class MovieRefuses : public testing::TestWithParam<BadFileCase> {};

TEST_P(MovieRefuses, BadFileGivesNoMovie) {
  ScratchFolder folder;
  const auto path = folder / GetParam().name;
  GetParam().make(folder, path);
  // A file that hangs the open must fail the test, not stall it: the opener
  // runs on a thread of its own that is left behind if it never returns.
  auto result = std::make_shared<std::promise<std::pair<bool, bool>>>();
  auto opened = result->get_future();
  std::thread([path, result] {
    result->set_value({platform::Movie::open(path) != nullptr,
                       platform::EditableMovie::openEditable(path) != nullptr});
  }).detach();
  ASSERT_EQ(opened.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  const auto [movie, editable] = opened.get();
  EXPECT_FALSE(movie);
  EXPECT_FALSE(editable);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, MovieRefuses, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return media_test::testNameOf(info.param.name); });

}  // namespace
