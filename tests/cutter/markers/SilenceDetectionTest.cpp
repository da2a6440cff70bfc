#include "cutter/markerdata/SilenceDetection.h"
#include "platform/media/EditableMovie.h"
#include "platform/media/SoundLevels.h"

#include "tests/support/ScratchFolder.h"
#include "tests/support/ToneFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using cutter::FoundSilence;
using cutter::SilenceDetector;
using cutter::SilenceIndicator;
using test_support::ToneStretch;

TEST(SilenceDetection, AReadingIsSilentWhenEveryChannelIsAtOrBelowTheThreshold) {
  const struct {
    bool before;
    int channels, left, right, sensitivity;
    bool silent;
  } cases[] = {
      {false, 1, 0, 0, 0, true},     {false, 1, 1, 0, 0, false},  // sensitivity 0: only 0
      {false, 1, 100, 0, 100, true}, {false, 1, 101, 0, 100, false},
      {false, 2, 0, 0, 0, true},     {false, 2, 0, 7, 5, false},  // one channel above
      {true, 0, 200, 200, 0, true},  {false, 0, 0, 0, 0, false},  // no reading: kept
      {true, 6, 255, 255, 0, true},                               // other counts: kept
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cutter::silentAfterReading(c.before, c.channels, c.left, c.right, c.sensitivity),
              c.silent)
        << c.channels << " channels " << c.left << "/" << c.right << " at " << c.sensitivity;
  }
}

// The silences a run of readings finds, each reading (silent, position).
std::vector<FoundSilence> run(SilenceDetector& detector,
                              const std::vector<std::pair<bool, double>>& readings, int minimum) {
  std::vector<FoundSilence> found;
  for (const auto& [silent, pos] : readings) {
    if (auto silence = detector.step(silent, pos, minimum)) found.push_back(*silence);
  }
  return found;
}

TEST(SilenceDetection, ASilenceCountsFromSoundToSound) {
  const struct {
    const char* what;
    std::vector<std::pair<bool, double>> readings;
    std::vector<double> starts;  // of the silences found
  } cases[] = {
      {"exactly the minimum", {{false, 1}, {true, 3}, {true, 4}, {false, 5}}, {3}},
      {"a hundredth short", {{false, 1}, {true, 3}, {false, 4.99}}, {}},
      {"silence at the start", {{true, 0.1}, {true, 3}, {false, 4}, {true, 5}, {false, 8}}, {5}},
      {"still running at the end", {{false, 1}, {true, 3}, {true, 9}}, {}},
      {"two silences", {{false, 1}, {true, 2}, {false, 5}, {true, 6}, {false, 8.5}}, {2, 6}},
  };
  for (const auto& c : cases) {
    SilenceDetector detector;
    std::vector<double> starts;
    for (const FoundSilence& silence : run(detector, c.readings, 2))
      starts.push_back(silence.start);
    EXPECT_EQ(starts, c.starts) << c.what;
  }
}

TEST(SilenceDetection, TheStateCarriesOverAStop) {
  SilenceDetector detector;
  EXPECT_TRUE(run(detector, {{false, 1}, {true, 3}}, 2).empty());
  EXPECT_EQ(detector.indicator, SilenceIndicator::Silence);
  // Played on later from elsewhere: the old start still counts.
  const auto found = run(detector, {{false, 10}}, 2);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].start, 3);
  EXPECT_EQ(found[0].end, 10);
  EXPECT_EQ(detector.indicator, SilenceIndicator::Sound);
}

// Plays a generated file to the detector in readings every 10 ms, as the
// silence finder's ticks do at rate 1.
std::vector<FoundSilence> detectIn(const std::vector<ToneStretch>& sound, int channels,
                                   int sensitivity, int minimum) {
  test_support::ScratchFolder folder;
  test_support::writeTones(folder / "s.wav", 22050, channels, sound);
  std::shared_ptr<platform::Movie> movie = platform::EditableMovie::openEditable(folder / "s.wav");
  auto levels = platform::SoundLevels::open(movie, 1);
  SilenceDetector detector;
  bool silent = false;
  std::vector<FoundSilence> found;
  for (int tick = 0; tick * 0.01 <= movie->Duration(); ++tick) {
    const double pos = tick * 0.01;
    const auto meter = levels->meterAt(pos);
    silent =
        cutter::silentAfterReading(silent, meter->channels, meter->left, meter->right, sensitivity);
    if (auto silence = detector.step(silent, pos, minimum)) found.push_back(*silence);
  }
  return found;
}

TEST(SilenceDetection, FindsTheSilencesOfGeneratedSound) {
  const auto found = detectIn({ToneStretch{2.0}, ToneStretch{3.0, 0}, ToneStretch{2.0},
                               ToneStretch{1.5, 0}, ToneStretch{1.0}},
                              2, 0, 2);
  // The 1.5-second silence is too short for 2 seconds.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NEAR(found[0].start, 2.0, 0.05);
  EXPECT_NEAR(found[0].end, 5.0, 0.05);

  const auto shorter = detectIn({ToneStretch{2.0}, ToneStretch{1.5, 0}, ToneStretch{1.0}}, 1, 0, 1);
  ASSERT_EQ(shorter.size(), 1u);
  EXPECT_NEAR(shorter[0].end, 3.5, 0.05);
}

TEST(SilenceDetection, SensitivityTakesQuietSoundForSilence) {
  // The gap holds a quiet hum at a fifth of full scale (level 52).
  const std::vector<ToneStretch> sound = {ToneStretch{1.0, 0.8}, ToneStretch{3.0, 0.2},
                                          ToneStretch{1.0, 0.8}};
  EXPECT_TRUE(detectIn(sound, 1, 0, 2).empty());
  EXPECT_EQ(detectIn(sound, 1, 60, 2).size(), 1u);
  // A hum in one channel of two keeps the gap from being silent.
  const std::vector<ToneStretch> oneSided = {ToneStretch{1.0}, ToneStretch{3.0, 0.5, 440, 2u},
                                             ToneStretch{1.0}};
  EXPECT_TRUE(detectIn(oneSided, 2, 0, 2).empty());
}

}  // namespace
