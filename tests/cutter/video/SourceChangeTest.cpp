// A source that changes while a part is under way, through the split runner
// and the video cutter's part exporter on real clips: the split stops once,
// the parts written before stay and the part under way leaves no file.
#include "Clips.h"
#include "cutter/naming/OutputNames.h"
#include "cutter/split/SplitRunner.h"
#include "cutter/videosplit/MoviePartExporter.h"
#include "platform/testing/EventPump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

namespace video_test {
namespace {

using namespace std::chrono_literals;

class SourceChangeTest : public ::testing::Test {
 protected:
  std::filesystem::path source() const { return scratch / "Holiday.mov"; }

  // Splits a six-second clip, made an hour ago so that a change now shows in
  // its time, into two-second QuickTime parts; change runs once part 2's
  // movie is made, before anything of it is exported.
  void splitChangingAtPartTwo(const std::function<void()>& change) {
    std::filesystem::last_write_time(source(), std::filesystem::file_time_type::clock::now() - 1h);
    std::filesystem::create_directory(scratch / "Out");
    std::filesystem::create_directory(scratch / "Temp");
    cutter::SplitJob job;
    job.source = platform::FolderItem(source().string());
    job.sourceIdentity = platform::FileIdentity::of(source());
    job.movie = platform::EditableMovie::openEditableVideo(source());
    ASSERT_NE(job.movie, nullptr);
    job.partCount = 3;
    job.partLength = 2;
    job.extension = ".mov";
    job.prefix = "Holiday";
    job.partFileName = [](int n) { return cutter::PartFileName("Holiday", n, ".mov"); };
    job.folder = platform::FolderItem((scratch / "Out").string());
    job.temporaryFolder = platform::FolderItem((scratch / "Temp").string());

    cutter::SplitEvents events;
    events.partMovieMade = [&](int n, std::shared_ptr<platform::EditableMovie>) {
      if (n == 2) change();
    };
    events.message = [this](const QString& message) { messages.push_back(message); };
    events.finished = [this](int) { finished = true; };
    events.abandoned = [this](const QString& message) { abandonedWith = message; };
    cutter::SplitRunner runner;
    ASSERT_TRUE(runner.start(std::move(job),
                             std::make_unique<cutter::video::MoviePartExporter>(".mov", 0, nullptr),
                             std::move(events)));
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return !runner.isRunning(); }, 60000));
  }

  Scratch scratch;
  std::vector<QString> messages;
  bool finished = false;
  std::optional<QString> abandonedWith;
};

TEST_F(SourceChangeTest, ThePartUnderWayLeavesNoFileAndThePartsBeforeItStay) {
  makeClip(scratch / "Another.mov", 6.0);
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"shortened",
       [&] { std::filesystem::resize_file(source(), std::filesystem::file_size(source()) / 2); }},
      // As mv -f does: the split still holds the old file open.
      {"replaced",
       [&] {
         std::filesystem::copy_file(scratch / "Another.mov", scratch / "Copy.mov");
         std::filesystem::rename(scratch / "Copy.mov", source());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeClip(source(), 6.0);
    messages.clear();
    finished = false;
    abandonedWith.reset();
    splitChangingAtPartTwo(c.change);
    EXPECT_EQ(messages, std::vector<QString>{});
    EXPECT_FALSE(finished);
    EXPECT_EQ(abandonedWith, QStringLiteral("The source \"Holiday.mov\" has changed since it was "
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
