#include "platform/media/EditableMovie.h"
#include "platform/media/TrackSampleReader.h"

#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>

namespace {

using test_support::ScratchFolder;

float patternValue(std::int64_t frame, int channel) {
  return static_cast<float>(test_support::patternSample(frame, channel)) / 32768.0f;
}

// An edit list of two stretches of a pattern source: source frames
// [8000, 12000) then [1600, 4000), at 8 kHz stereo.
class TrackSampleReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    test_support::writeSound(folder / "src.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 2, 2.0});
    auto source = platform::EditableMovie::openEditable(folder / "src.wav");
    ASSERT_NE(source, nullptr);
    auto edited = platform::EditableMovie::createMovie(folder / "edit");
    ASSERT_NE(edited, nullptr);
    platform::MovieTrack* track = edited->NewSoundTrack();
    ASSERT_TRUE(track->InsertSoundTrackSegment(*source->SoundTrack(1), 1.0, 0.5, 0, false, false));
    ASSERT_TRUE(
        track->InsertSoundTrackSegment(*source->SoundTrack(1), 0.2, 0.3, 0.5, false, false));
    movie = std::move(edited);
  }

  ScratchFolder folder;
  std::shared_ptr<platform::Movie> movie;
};

TEST_F(TrackSampleReaderTest, ReadsAcrossSegmentsFrameForFrame) {
  auto reader = platform::TrackSampleReader::open(movie, 1);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->frames(), 6400);
  std::vector<float> out;
  // Around the joint, then back before it (the reader seeks back).
  for (const std::int64_t first : {3990, 100}) {
    ASSERT_TRUE(reader->read(first, 20, out));
    ASSERT_EQ(out.size(), 40u);
    for (std::int64_t i = 0; i < 20; ++i) {
      const std::int64_t frame = first + i;
      const std::int64_t sourceFrame = frame < 4000 ? 8000 + frame : 1600 + (frame - 4000);
      for (int c = 0; c < 2; ++c)
        ASSERT_EQ(out[static_cast<size_t>(i * 2 + c)], patternValue(sourceFrame, c)) << frame;
    }
  }
}

TEST_F(TrackSampleReaderTest, OutsideTheTrackIsSilenceAndALostSourceFails) {
  auto reader = platform::TrackSampleReader::open(movie, 1);
  ASSERT_NE(reader, nullptr);
  std::vector<float> out;
  ASSERT_TRUE(reader->read(-5, 10, out));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(out[static_cast<size_t>(i)], 0.0f);
  EXPECT_EQ(out[10], patternValue(8000, 0));
  ASSERT_TRUE(reader->read(6395, 10, out));
  EXPECT_EQ(out[18], 0.0f);

  EXPECT_EQ(platform::TrackSampleReader::open(movie, 2), nullptr);
  std::filesystem::remove(folder / "src.wav");
  auto orphan = platform::TrackSampleReader::open(movie, 1);
  EXPECT_FALSE(orphan->read(0, 10, out));
  EXPECT_EQ(out.size(), 20u);
  EXPECT_EQ(out[0], 0.0f);
}

}  // namespace
