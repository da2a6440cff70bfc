#include "PartChecks.h"

#include "tests/support/SoundFiles.h"

namespace cutter_test {

::testing::AssertionResult partHolds(const std::filesystem::path& part, std::int64_t frames,
                                     std::int64_t sameAsSourceFrom) {
  const test_support::SoundData data = test_support::readSound(part);
  if (data.info.samplerate != 44100 || data.info.channels != 2 ||
      (data.info.format & SF_FORMAT_SUBMASK) != SF_FORMAT_PCM_16) {
    return ::testing::AssertionFailure()
           << part << " is not 44.1 kHz stereo 16-bit (rate " << data.info.samplerate
           << ", channels " << data.info.channels << ")";
  }
  if (data.frames() != frames) {
    return ::testing::AssertionFailure()
           << part << " holds " << data.frames() << " frames, not " << frames;
  }
  if (sameAsSourceFrom < 0) return ::testing::AssertionSuccess();
  for (std::int64_t f = 0; f < frames; ++f) {
    for (int c = 0; c < 2; ++c) {
      const std::int16_t expected = test_support::patternSample(sameAsSourceFrom + f, c);
      const std::int16_t got = data.samples[static_cast<size_t>(f * 2 + c)];
      if (got != expected) {
        return ::testing::AssertionFailure() << part << " differs at frame " << f << " channel "
                                             << c << ": " << got << " != " << expected;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace cutter_test
