#include "platform/media/EditableMovie.h"
#include "platform/media/SoundLevels.h"

#include "tests/support/ScratchFolder.h"
#include "tests/support/ToneFiles.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <random>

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

// Six channels play as stereo: both sides read the loudest channel, so sound
// in the centre alone is no silence.
TEST(SoundLevels, MoreThanTwoChannelsMeterAsTwoReadingTheLoudest) {
  ScratchFolder folder;
  constexpr unsigned kCentre = 1u << 2;
  test_support::writeTones(folder / "six.wav", 48000, 6,
                           {ToneStretch{1.0, 0.5, 440, kCentre}, ToneStretch{1.0, 0}});
  auto levels = platform::SoundLevels::open(openMovie(folder / "six.wav"), 1);
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(levels->channels(), 2);
  for (const auto& [at, level] : {std::pair{0.5, 128}, std::pair{1.5, 0}}) {
    SCOPED_TRACE(at);
    const auto meter = levels->meterAt(at);
    ASSERT_TRUE(meter.has_value());
    EXPECT_EQ(meter->channels, 2);
    EXPECT_NEAR(meter->left, level, 1);
    EXPECT_NEAR(meter->right, level, 1);
    std::vector<std::uint8_t> frameLevels;
    ASSERT_TRUE(levels->frameLevels(levels->frameAt(at), 480, frameLevels));
    EXPECT_NEAR(*std::max_element(frameLevels.begin(), frameLevels.end()), level, 1);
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

// Pink noise at -10 dB has the same energy in every octave: every band
// shows it, about alike, where single frequencies would read almost nothing.
TEST(SoundLevels, BroadbandSoundFillsEveryBand) {
  ScratchFolder folder;
  const int rate = 48000;
  std::vector<double> pink(static_cast<std::size_t>(rate));
  std::mt19937 random(7);
  std::normal_distribution<double> white;
  double b0 = 0, b1 = 0, b2 = 0, power = 0;
  for (double& sample : pink) {
    const double w = white(random);
    b0 = 0.99765 * b0 + w * 0.0990460;
    b1 = 0.96300 * b1 + w * 0.2965164;
    b2 = 0.57000 * b2 + w * 1.0526913;
    sample = b0 + b1 + b2 + w * 0.1848;
    power += sample * sample;
  }
  const double scale = std::pow(10.0, -10.0 / 20.0) / std::sqrt(power / pink.size());
  std::vector<short> samples;
  for (const double sample : pink)
    samples.push_back(static_cast<short>(std::clamp(sample * scale, -1.0, 1.0) * 32767));
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open((folder / "pink.wav").c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr);
  sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(file);

  auto levels = platform::SoundLevels::open(openMovie(folder / "pink.wav"), 1);
  ASSERT_NE(levels, nullptr);
  const auto bands = levels->bandLevelsAt(0.5, 8);
  ASSERT_TRUE(bands.has_value());
  // Octaves of pink noise at -10 dB hold about -17 dB each.
  for (const int level : *bands) EXPECT_GT(level, 140);
  const auto [low, high] = std::minmax_element(bands->begin(), bands->end());
  EXPECT_LT(*high - *low, 50);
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
