#include "platform/media/EditableMovie.h"
#include "platform/media/SoundLevels.h"

#include "tests/support/ScratchFolder.h"
#include "tests/support/ToneFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using test_support::ScratchFolder;
using test_support::ToneStretch;

std::shared_ptr<platform::Movie> openMovie(const std::filesystem::path& path) {
  return platform::EditableMovie::openEditable(path);
}

TEST(SoundLevels, MetersEachChannelOverTheSoundJustPlayed) {
  ScratchFolder folder;
  // Both channels, then the first only, then silence.
  test_support::writeTones(
      folder / "s.wav", 44100, 2,
      {ToneStretch{1.0, 0.5}, ToneStretch{1.0, 0.5, 440, 1u}, ToneStretch{1.0, 0}});
  auto levels = platform::SoundLevels::open(openMovie(folder / "s.wav"), 1);
  ASSERT_NE(levels, nullptr);

  struct Case {
    double at;
    int left;
    int right;
  } cases[] = {
      {0.5, 128, 128},                  // half of full scale
      {1.5, 128, 0},   {2.01, 128, 0},  // the last 20 ms still hold the end of the tone
      {2.03, 0, 0},    {2.5, 0, 0},    {0.0, 0, 0},  // nothing has played yet
      {9.0, 0, 0},                                   // past the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    const auto meter = levels->meterAt(c.at);
    ASSERT_TRUE(meter.has_value());
    EXPECT_EQ(meter->channels, 2);
    EXPECT_NEAR(meter->left, c.left, 1);
    EXPECT_NEAR(meter->right, c.right, 1);
  }
}

TEST(SoundLevels, OnlyExactSilenceReadsZero) {
  ScratchFolder folder;
  // A tone of one step of 16 bits: the quietest sound there is.
  test_support::writeTones(folder / "quiet.wav", 22050, 1, {ToneStretch{0.5, 1.0 / 32767}});
  auto levels = platform::SoundLevels::open(openMovie(folder / "quiet.wav"), 1);
  ASSERT_NE(levels, nullptr);
  const auto meter = levels->meterAt(0.25);
  ASSERT_TRUE(meter.has_value());
  EXPECT_EQ(meter->channels, 1);
  EXPECT_EQ(meter->left, 1);
  EXPECT_EQ(meter->right, 0);
}

TEST(SoundLevels, TheBandOfATonesFrequencyLeads) {
  ScratchFolder folder;
  const struct {
    double frequency;
    int band;
  } tones[] = {{200, 0}, {1600, 3}, {6400, 5}};
  for (const auto& tone : tones) {
    SCOPED_TRACE(tone.frequency);
    test_support::writeTones(folder / "t.wav", 44100, 2, {ToneStretch{1.0, 0.8, tone.frequency}});
    auto levels = platform::SoundLevels::open(openMovie(folder / "t.wav"), 1);
    ASSERT_NE(levels, nullptr);
    const auto bands = levels->bandLevelsAt(0.5, 8);
    ASSERT_TRUE(bands.has_value());
    ASSERT_EQ(bands->size(), 8u);
    const auto loudest = std::max_element(bands->begin(), bands->end()) - bands->begin();
    EXPECT_EQ(loudest, tone.band);
    EXPECT_GT((*bands)[static_cast<size_t>(tone.band)], 150);
  }
}

TEST(SoundLevels, BandsAboveHalfTheRateAndOddCountsReadNothing) {
  ScratchFolder folder;
  test_support::writeTones(folder / "low.wav", 16000, 1, {ToneStretch{1.0, 0.8, 6400}});
  auto levels = platform::SoundLevels::open(openMovie(folder / "low.wav"), 1);
  ASSERT_NE(levels, nullptr);
  const auto bands = levels->bandLevelsAt(0.5, 8);
  ASSERT_TRUE(bands.has_value());
  EXPECT_EQ((*bands)[6], 0);  // 12800 Hz
  EXPECT_EQ((*bands)[7], 0);  // 21000 Hz
  EXPECT_EQ(levels->bandLevelsAt(0.5, 3)->size(), 3u);
  EXPECT_FALSE(levels->bandLevelsAt(0.5, 0).has_value());
  EXPECT_FALSE(levels->bandLevelsAt(0.5, 9).has_value());
}

TEST(SoundLevels, ASourceGoneReadsNothingAndNoTrackGivesNoMeter) {
  ScratchFolder folder;
  test_support::writeTones(folder / "gone.wav", 8000, 1, {ToneStretch{2.0}});
  auto movie = openMovie(folder / "gone.wav");
  EXPECT_EQ(platform::SoundLevels::open(movie, 2), nullptr);
  EXPECT_EQ(platform::SoundLevels::open(nullptr, 1), nullptr);
  auto levels = platform::SoundLevels::open(movie, 1);
  ASSERT_NE(levels, nullptr);
  std::filesystem::remove(folder / "gone.wav");
  EXPECT_FALSE(levels->meterAt(1.0).has_value());
  EXPECT_FALSE(levels->bandLevelsAt(1.0, 8).has_value());
}

}  // namespace
