// A source that changes while a part is under way, through the split runner
// and the audio cutter's part exporter on real files: the split stops once,
// the parts written before stay whole and the part under way leaves no file.
#include "PartChecks.h"
#include "cutter/split/SoundPartExporter.h"
#include "tests/cutter/support/SourceChangingSplit.h"
#include "tests/support/FileChanges.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace cutter_test {
namespace {

using cutter_test_support::SplitTold;
using test_support::entriesOf;
using test_support::FileChange;
using test_support::SoundSpec;

struct Road {
  const char* name;
  SoundSpec spec;  // 44.1 kHz stereo 16-bit is copied; anything else converted
  bool copied() const { return spec.sampleRate == 44100 && spec.channels == 2; }
};

class SourceChangeTest : public ::testing::TestWithParam<Road> {
 protected:
  std::filesystem::path source() const { return scratch / "Take.wav"; }

  // Writes a four-second source and splits it into one-second parts; change
  // runs once part 2's movie is made.
  SplitTold splitChangingAtPartTwo(const std::function<void()>& change) {
    test_support::writeSound(source(), spec());
    cutter::SplitJob parts;
    parts.partCount = 4;
    parts.partLength = 1;
    parts.extension = ".AIFF";
    parts.prefix = "Take";
    return cutter_test_support::splitChangingAtPartTwo(
        source(), platform::EditableMovie::openEditable, std::move(parts),
        std::make_unique<cutter::SoundPartExporter>("AIFF"), change);
  }

  SoundSpec spec() const {
    SoundSpec spec = GetParam().spec;
    spec.seconds = 4;
    return spec;
  }

  test_support::ScratchFolder scratch;
};

TEST_P(SourceChangeTest, ThePartUnderWayLeavesNoFileAndThePartsBeforeItStayWhole) {
  const std::int64_t bytesPerSecond = spec().sampleRate * spec().channels * 2;
  const FileChange changes[] = {
      // Halfway into part 2.
      {"shortened", [&] { std::filesystem::resize_file(source(), 44 + bytesPerSecond * 3 / 2); }},
      {"replaced",
       [&] {
         test_support::writeSound(scratch / "Other.wav", spec());
         test_support::replaceAsMvDoes(source(), scratch / "Other.wav");
       }},
  };
  for (const FileChange& change : changes) {
    SCOPED_TRACE(change.what);
    const SplitTold told = splitChangingAtPartTwo(change.make);
    EXPECT_EQ(told.messages, std::vector<QString>{});
    EXPECT_FALSE(told.finished);
    EXPECT_EQ(told.abandonedWith,
              QStringLiteral("The source \"Take.wav\" has changed since it was "
                             "opened; it may have been replaced, shortened or "
                             "rewritten during the split. The split has stopped."));
    EXPECT_EQ(entriesOf(scratch / "Out"), std::vector<std::string>{"Take_01.AIFF"});
    EXPECT_TRUE(partHolds(scratch / "Out" / "Take_01.AIFF", 44100, GetParam().copied() ? 0 : -1));
    EXPECT_EQ(entriesOf(scratch / "Temp"), std::vector<std::string>{});
    std::filesystem::remove_all(scratch / "Out");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, SourceChangeTest,
    ::testing::Values(Road{"Copied", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 4}},
                      Road{"Converted", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 4}}),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cutter_test
