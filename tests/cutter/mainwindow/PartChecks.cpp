#include "PartChecks.h"

#include "platform/media/EditableMovie.h"
#include "platform/media/FourCC.h"
#include "platform/media/MovieExporter.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundFiles.h"

#include <algorithm>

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

::testing::AssertionResult partsJoinIntoWholeConversion(
    const std::filesystem::path& source, const std::vector<std::filesystem::path>& parts) {
  const auto movie = platform::EditableMovie::openEditable(source);
  if (!movie) return ::testing::AssertionFailure() << source << " does not open";
  test_support::ScratchFolder folder;
  platform::MovieExporter exporter;
  exporter.OpenExporter("WAVE", "soun");
  exporter.SetSoundFormat(16, 0xAC440000, platform::fourCC("NONE"), 2);
  if (!exporter.ConvertMovieToFile(*movie, folder / "whole.wav", 0))
    return ::testing::AssertionFailure() << "the whole conversion failed: " << exporter.Lasterror();
  const std::vector<std::int16_t> whole = test_support::readSound(folder / "whole.wav").samples;
  std::vector<std::int16_t> joined;
  for (const auto& part : parts) {
    const std::vector<std::int16_t> samples = test_support::readSound(part).samples;
    joined.insert(joined.end(), samples.begin(), samples.end());
  }
  if (joined.size() != whole.size())
    return ::testing::AssertionFailure()
           << "the parts hold " << joined.size() << " samples, the whole " << whole.size();
  const auto [wrong, _] = std::mismatch(joined.begin(), joined.end(), whole.begin());
  if (wrong != joined.end())
    return ::testing::AssertionFailure()
           << "the parts differ from the whole at frame " << (wrong - joined.begin()) / 2;
  return ::testing::AssertionSuccess();
}

}  // namespace cutter_test
