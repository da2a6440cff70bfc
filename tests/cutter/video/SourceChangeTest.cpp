// A source that changes while a part is under way, through the split runner
// and the video cutter's part exporter on real clips: the split stops once,
// the parts written before stay and the part under way leaves no file.
#include "Clips.h"
#include "cutter/videosplit/MoviePartExporter.h"
#include "tests/cutter/support/SourceChangingSplit.h"
#include "tests/support/FileChanges.h"

#include <gtest/gtest.h>

#include <functional>

namespace video_test {
namespace {

using cutter_test_support::SplitTold;
using test_support::FileChange;

class SourceChangeTest : public ::testing::Test {
 protected:
  std::filesystem::path source() const { return scratch / "Holiday.mov"; }

  // Splits a six-second clip into two-second QuickTime parts; change runs
  // once part 2's movie is made.
  SplitTold splitChangingAtPartTwo(const std::function<void()>& change) {
    cutter::SplitJob parts;
    parts.partCount = 3;
    parts.partLength = 2;
    parts.extension = ".mov";
    parts.prefix = "Holiday";
    return cutter_test_support::splitChangingAtPartTwo(
        source(), platform::EditableMovie::openEditableVideo, std::move(parts),
        std::make_unique<cutter::video::MoviePartExporter>(".mov", 0, nullptr), change);
  }

  Scratch scratch;
};

TEST_F(SourceChangeTest, ThePartUnderWayLeavesNoFileAndThePartsBeforeItStay) {
  makeClip(scratch / "Another.mov", 6.0);
  for (const FileChange& change :
       test_support::halvedOrReplaced(source(), scratch / "Another.mov")) {
    SCOPED_TRACE(change.what);
    makeClip(source(), 6.0);
    const SplitTold told = splitChangingAtPartTwo(change.make);
    EXPECT_EQ(told.messages, std::vector<QString>{});
    EXPECT_FALSE(told.finished);
    EXPECT_EQ(told.abandonedWith,
              QStringLiteral("The source \"Holiday.mov\" has changed since it was "
                             "opened; it may have been replaced, shortened or "
                             "rewritten during the split. The split has stopped."));
    EXPECT_EQ(entriesOf(scratch / "Out"), std::vector<std::string>{"Holiday_01.mov"});
    const PartFacts first = readPart(scratch / "Out" / "Holiday_01.mov");
    EXPECT_TRUE(first.opened);
    EXPECT_EQ(first.frames, 50);
    EXPECT_EQ(entriesOf(scratch / "Temp"), std::vector<std::string>{});
    std::filesystem::remove_all(scratch / "Out");
  }
}

}  // namespace
}  // namespace video_test
