// WAV and AIFF files whose header sizes were never written, or run past the
// file's end, open with the whole frames the file holds.
#include "platform/media/EditableMovie.h"

#include "SplitRoad.h"
#include "TestNames.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using test_support::ScratchFolder;

// Puts a 32-bit size into the file's bytes at offset.
void setSize(std::string& bytes, std::size_t offset, std::uint32_t size, bool bigEndian) {
  for (int i = 0; i < 4; ++i)
    bytes[offset + static_cast<std::size_t>(i)] =
        static_cast<char>(size >> (bigEndian ? 8 * (3 - i) : 8 * i));
}

// Where a chunk's size field lies.
std::size_t chunkSizeAt(const std::string& bytes, const char* id) {
  const std::size_t at = bytes.find(id, 12);
  EXPECT_NE(at, std::string::npos) << id;
  return at + 4;
}

// A 16-bit stereo 44.1 kHz file of one second of the test pattern, changed.
std::string patternFile(const std::filesystem::path& path, int format) {
  test_support::writeSound(path, {format | SF_FORMAT_PCM_16, 44100, 2, 1.0});
  return test_support::readBytes(path);
}

struct StreamedCase {
  const char* name;
  std::int64_t frames;  // the whole frames the file holds
  void (*make)(const std::filesystem::path& path);
};

const StreamedCase kStreamed[] = {
    {"to-a-pipe.wav", 44100,
     [](const auto& path) {
       std::string bytes = patternFile(path, SF_FORMAT_WAV);
       setSize(bytes, 4, 0xFFFFFFFF, false);
       setSize(bytes, chunkSizeAt(bytes, "data"), 0xFFFFFFFF, false);
       test_support::writeBytes(path, bytes);
     }},
    {"never-closed.wav", 44100,
     [](const auto& path) {
       std::string bytes = patternFile(path, SF_FORMAT_WAV);
       setSize(bytes, 4, 0, false);
       setSize(bytes, chunkSizeAt(bytes, "data"), 0, false);
       test_support::writeBytes(path, bytes);
     }},
    {"cut-off.wav", 1000,
     [](const auto& path) {
       const std::string bytes = patternFile(path, SF_FORMAT_WAV);
       // A frame and a half past the thousandth: the half is no frame.
       test_support::writeBytes(path, bytes.substr(0, 44 + 1000 * 4 + 2));
     }},
    {"cut-off.aiff", 1000,
     [](const auto& path) {
       const std::string bytes = patternFile(path, SF_FORMAT_AIFF);
       const std::size_t samples = chunkSizeAt(bytes, "SSND") + 12;
       test_support::writeBytes(path, bytes.substr(0, samples + 1000 * 4 + 3));
     }},
    {"to-a-pipe.aiff", 44100,
     [](const auto& path) {
       std::string bytes = patternFile(path, SF_FORMAT_AIFF);
       setSize(bytes, 4, 0, true);
       setSize(bytes, chunkSizeAt(bytes, "COMM") + 6, 0, true);  // the frame count
       setSize(bytes, chunkSizeAt(bytes, "SSND"), 0, true);
       test_support::writeBytes(path, bytes);
     }},
    // Sizes smaller than the file, with a chunk after the samples, are kept.
    {"chunk-after-samples.wav", 44100,
     [](const auto& path) {
       std::string bytes = patternFile(path, SF_FORMAT_WAV);
       bytes += "LIST" + std::string("\x0c\0\0\0", 4) + "INFOISFT" + std::string(4, '\x7f');
       setSize(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8), false);
       test_support::writeBytes(path, bytes);
     }},
};

class StreamedSource : public testing::TestWithParam<StreamedCase> {};

TEST_P(StreamedSource, OpensWithTheWholeFramesItHolds) {
  ScratchFolder folder;
  const auto path = folder / GetParam().name;
  GetParam().make(path);
  const std::int64_t frames = GetParam().frames;

  const auto movie = platform::EditableMovie::openEditable(path);
  ASSERT_NE(movie, nullptr);
  EXPECT_EQ(movie->SoundTrack(1)->Frames(), frames);

  // Exported whole, the part holds exactly those frames of the pattern.
  const auto part = folder / "whole.WAV";
  ASSERT_EQ(media_test::cutPart(*movie, folder / "Temp _1", 0, movie->Duration(), part,
                                media_test::PartType::Wav),
            0);
  const auto data = test_support::readSound(part);
  ASSERT_EQ(data.frames(), frames);
  std::size_t wrong = 0;
  for (std::int64_t f = 0; f < frames; ++f)
    for (int c = 0; c < 2; ++c)
      wrong +=
          data.samples[static_cast<std::size_t>(f * 2 + c)] != test_support::patternSample(f, c);
  EXPECT_EQ(wrong, 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, StreamedSource, testing::ValuesIn(kStreamed),
                         [](const auto& info) { return media_test::testNameOf(info.param.name); });

// Compressed samples written to a pipe: every whole block there.
TEST(StreamedSourceCompressed, MuLawWrittenToAPipeOpensWithAllItsFrames) {
  ScratchFolder folder;
  const auto path = folder / "voicemail.wav";
  ASSERT_EQ(test_support::runProgram({"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi",
                                      "-i", "sine=frequency=300:sample_rate=8000:duration=2",
                                      "-c:a", "pcm_mulaw", path.string()}),
            0);
  std::string bytes = test_support::readBytes(path);
  setSize(bytes, 4, 0xFFFFFFFF, false);
  setSize(bytes, chunkSizeAt(bytes, "data"), 0xFFFFFFFF, false);
  test_support::writeBytes(path, bytes);

  const auto movie = platform::EditableMovie::openEditable(path);
  ASSERT_NE(movie, nullptr);
  EXPECT_EQ(movie->SoundTrack(1)->Frames(), 16000);
}

}  // namespace
