// A source that changes while a part is under way, through the split runner
// and the audio cutter's part exporter on real files: the split stops once,
// the parts written before stay whole and the part under way leaves no file.
#include "PartChecks.h"
#include "cutter/naming/OutputNames.h"
#include "cutter/split/SoundPartExporter.h"
#include "cutter/split/SplitRunner.h"
#include "platform/testing/EventPump.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

namespace cutter_test {
namespace {

using namespace std::chrono_literals;
using test_support::entriesOf;
using test_support::SoundSpec;

struct Road {
  const char* name;
  SoundSpec spec;  // 44.1 kHz stereo 16-bit is copied; anything else converted
  bool copied() const { return spec.sampleRate == 44100 && spec.channels == 2; }
};

class SourceChangeTest : public ::testing::TestWithParam<Road> {
 protected:
  std::filesystem::path source() const { return scratch / "Take.wav"; }

  // Writes a four-second source, made an hour ago so that a change now shows
  // in its time, and splits it into one-second parts; change runs once part
  // 2's movie is made, before anything of it is exported.
  void splitChangingAtPartTwo(const std::function<void()>& change) {
    test_support::writeSound(source(), spec());
    std::filesystem::last_write_time(source(), std::filesystem::file_time_type::clock::now() - 1h);
    std::filesystem::create_directory(scratch / "Out");
    std::filesystem::create_directory(scratch / "Temp");
    cutter::SplitJob job;
    job.source = platform::FolderItem(source().string());
    job.sourceIdentity = platform::FileIdentity::of(source());
    job.movie = platform::EditableMovie::openEditable(source());
    ASSERT_NE(job.movie, nullptr);
    job.partCount = 4;
    job.partLength = 1;
    job.extension = ".AIFF";
    job.prefix = "Take";
    job.partFileName = [](int n) { return cutter::PartFileName("Take", n, ".AIFF"); };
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
    ASSERT_TRUE(runner.start(std::move(job), std::make_unique<cutter::SoundPartExporter>("AIFF"),
                             std::move(events)));
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return !runner.isRunning(); }, 20000));
  }

  SoundSpec spec() const {
    SoundSpec spec = GetParam().spec;
    spec.seconds = 4;
    return spec;
  }

  test_support::ScratchFolder scratch;
  std::vector<QString> messages;
  bool finished = false;
  std::optional<QString> abandonedWith;
};

TEST_P(SourceChangeTest, ThePartUnderWayLeavesNoFileAndThePartsBeforeItStayWhole) {
  const std::int64_t bytesPerSecond = spec().sampleRate * spec().channels * 2;
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      // Halfway into part 2.
      {"shortened", [&] { std::filesystem::resize_file(source(), 44 + bytesPerSecond * 3 / 2); }},
      // As mv -f does: the split still holds the old file open.
      {"replaced",
       [&] {
         test_support::writeSound(scratch / "Other.wav", spec());
         std::filesystem::rename(scratch / "Other.wav", source());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    finished = false;
    abandonedWith.reset();
    splitChangingAtPartTwo(c.change);
    EXPECT_EQ(messages, std::vector<QString>{});
    EXPECT_FALSE(finished);
    EXPECT_EQ(abandonedWith, QStringLiteral("The source \"Take.wav\" has changed since it was "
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
