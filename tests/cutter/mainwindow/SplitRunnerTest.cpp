// The split runner on its own, with a part exporter that does what each
// test says: the parts it is asked for, the numbering, the end, an error and
// a stop, and the temporary part movies and folders it leaves.
#include "cutter/naming/OutputNames.h"
#include "cutter/split/SplitRunner.h"
#include "platform/core/Errors.h"
#include "platform/testing/EventPump.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TmpfsMount.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cutter_test {
namespace {

using test_support::ScratchFolder;
using namespace std::chrono_literals;

// What the runner asked of the exporter, part by part.
struct Asked {
  int number;
  double start, length;
  std::string partFile, temporaryMovie;
  std::optional<cutter::MarkerPart> next;
  std::filesystem::path temporaryMovieFolder;
};

class ScriptedExporter : public cutter::PartExporter {
 public:
  // answer gives the result of the k-th call (from 0); it may throw.
  ScriptedExporter(std::vector<Asked>& asked, std::function<cutter::PartResult(int)> answer)
      : asked_(asked), answer_(std::move(answer)) {}
  void prepare(const cutter::SplitJob&) override {}
  cutter::PartResult makePart(const cutter::PartOrder& order, cutter::SplitWorker&) override {
    asked_.push_back({order.number, order.range.start, order.range.length, order.partFile.Name(),
                      order.temporaryMovie.Name(), order.next,
                      order.temporaryMovie.Parent().NativePath()});
    return answer_(static_cast<int>(asked_.size()) - 1);
  }

 private:
  std::vector<Asked>& asked_;
  std::function<cutter::PartResult(int)> answer_;
};

constexpr auto kWritten = cutter::PartResult::Kind::Written;

class SplitRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::writeSound(scratch / "Lecture.wav",
                             {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 2.5});
    std::filesystem::create_directory(scratch / "Out");
    std::filesystem::create_directory(scratch / "Temp");
    events.message = [this](const QString& message) { messages.push_back(message); };
    events.finished = [this](int count) { written = count; };
    events.abandoned = [this](const QString& message) { abandonedWith = message; };
  }

  cutter::SplitJob job(int partCount) const {
    cutter::SplitJob job;
    job.source = platform::FolderItem((scratch / "Lecture.wav").string());
    job.sourceIdentity = platform::FileIdentity::of(scratch / "Lecture.wav");
    job.movie = platform::EditableMovie::openEditable(scratch / "Lecture.wav");
    job.partCount = partCount;
    job.partLength = 1;
    job.extension = ".AIFF";
    job.prefix = "Lecture";
    job.partFileName = [](int n) { return cutter::PartFileName("Lecture", n, ".AIFF"); };
    job.folder = platform::FolderItem((scratch / "Out").string());
    job.temporaryFolder = platform::FolderItem((scratch / "Temp").string());
    return job;
  }

  // Runs the split to its end.
  void run(cutter::SplitJob splitJob, std::function<cutter::PartResult(int)> answer) {
    ASSERT_TRUE(runner.start(std::move(splitJob),
                             std::make_unique<ScriptedExporter>(asked, std::move(answer)), events));
    ASSERT_TRUE(platform::testing::pumpUntil([this] { return !runner.isRunning(); }, 20000));
  }

  ScratchFolder scratch;
  cutter::SplitRunner runner;
  cutter::SplitEvents events;
  std::vector<Asked> asked;
  std::vector<QString> messages;
  int written = -1;                      // -1: finished was not raised
  std::optional<QString> abandonedWith;  // set when abandoned was raised
};

TEST_F(SplitRunnerTest, TimeAndMarkerPartsAreAskedForInOrderWithTheirNames) {
  struct Case {
    bool byMarkers;
    int partCount;
    std::vector<std::pair<double, double>> ranges;  // start, length
  } cases[] = {
      {false, 3, {{0, 1}, {1, 1}, {2, 0.5}}},  // the last part ends with the source
      {true, 2, {{0.5, 1}, {1.5, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.byMarkers);
    asked.clear();
    cutter::SplitJob splitJob = job(c.partCount);
    splitJob.byMarkers = c.byMarkers;
    splitJob.markers = "1\t0.5\t1.5\t2\t1.5\t2.5\t";
    run(std::move(splitJob), [](int) { return cutter::PartResult{kWritten, {}}; });
    ASSERT_EQ(asked.size(), c.ranges.size());
    for (std::size_t i = 0; i < asked.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      EXPECT_EQ(asked[i].number, n);
      EXPECT_NEAR(asked[i].start, c.ranges[i].first, 1e-9);
      EXPECT_NEAR(asked[i].length, c.ranges[i].second, 1e-6);
      EXPECT_EQ(asked[i].partFile, cutter::PartFileName("Lecture", n, ".AIFF"));
      EXPECT_EQ(asked[i].temporaryMovie, cutter::TempMovieName("Lecture", n));
      // Each part is told the one planned after it, so it can hand its encoder on.
      ASSERT_EQ(asked[i].next.has_value(), i + 1 < asked.size());
      if (asked[i].next) {
        EXPECT_NEAR(asked[i].next->start, c.ranges[i + 1].first, 1e-9);
        EXPECT_NEAR(asked[i].next->length, c.ranges[i + 1].second, 1e-6);
      }
    }
    EXPECT_EQ(written, c.partCount);
    EXPECT_FALSE(abandonedWith);
  }
}

TEST_F(SplitRunnerTest, APartWithoutAMovieGivesItsNumberToTheNextAndIsNotCounted) {
  std::vector<int> begun, done;
  events.partBegins = [&begun](int n) { begun.push_back(n); };
  events.partDone = [&done](int n) { done.push_back(n); };
  run(job(3), [](int k) {
    if (k == 0) return cutter::PartResult{cutter::PartResult::Kind::NoMovie, "no movie"};
    if (k == 1) return cutter::PartResult{cutter::PartResult::Kind::NotWritten, "not written"};
    return cutter::PartResult{kWritten, {}};
  });
  std::vector<int> numbers;
  for (const Asked& a : asked) numbers.push_back(a.number);
  EXPECT_EQ(numbers, (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(begun, (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(done, (std::vector<int>{1, 2}));
  EXPECT_EQ(messages, (std::vector<QString>{"no movie", "not written"}));
  EXPECT_EQ(written, 1);
}

TEST_F(SplitRunnerTest, AnErrorEndsTheSplitWithItsMessageAndRemovesThePartsMovie) {
  struct Case {
    std::function<void()> raise;
    QString message;
  } cases[] = {
      {[] { throw platform::NilObjectException(); }, "Sorry, a Nil object exception occurred."},
      {[] { throw platform::OutOfBoundsException(); },
       "Sorry, an Out of Bounds exception occurred."},
      {[] { throw platform::TypeMismatchException(); },
       "Sorry, a type mismatch exception occurred."},
      {[] { throw std::runtime_error("other"); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    asked.clear();
    written = -1;
    abandonedWith.reset();
    const auto partMovie = scratch / "Temp" / cutter::TempMovieName("Lecture", 2);
    const auto othersMovie = scratch / "Temp" / cutter::TempMovieName("Other", 2);
    test_support::writeBytes(partMovie, "part 2");
    test_support::writeBytes(othersMovie, "another split's");
    run(job(3), [&c](int k) {
      if (k == 1) c.raise();
      return cutter::PartResult{kWritten, {}};
    });
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(written, -1);
    ASSERT_TRUE(abandonedWith);
    EXPECT_EQ(*abandonedWith, c.message);
    EXPECT_FALSE(std::filesystem::exists(partMovie));
    EXPECT_TRUE(std::filesystem::exists(othersMovie));
  }
}

TEST_F(SplitRunnerTest, OnlyAFailureEveryPartWouldMeetEndsTheSplit) {
  const QString full = QStringLiteral(
                           "The disk that holds the output folder \"%1\" is full. The split has "
                           "stopped.")
                           .arg(QString::fromStdString((scratch / "Out").string()));
  struct Case {
    const char* what;
    int error;  // of part 2
    std::size_t asked;
    std::vector<QString> messages;
    std::optional<QString> abandoned;
  } cases[] = {
      {"its own part's", -48, 3, {"part 2 failed"}, std::nullopt},
      {"a full disk", -34, 2, {}, full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    asked.clear();
    messages.clear();
    abandonedWith.reset();
    run(job(3), [&c](int k) {
      if (k == 1)
        return cutter::PartResult{cutter::PartResult::Kind::NotWritten, "part 2 failed", c.error};
      return cutter::PartResult{kWritten, {}};
    });
    EXPECT_EQ(asked.size(), c.asked);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(abandonedWith, c.abandoned);
  }
}

TEST_F(SplitRunnerTest, AFolderItMadeGoesWhenTheSplitEndsWithItEmpty) {
  struct Case {
    bool madeFolder;
    bool holdsAFile;
    bool folderLeft;
  } cases[] = {{true, false, false}, {true, true, true}, {false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.madeFolder << c.holdsAFile);
    std::filesystem::create_directory(scratch / "Out");
    if (c.holdsAFile) test_support::writeBytes(scratch / "Out" / "Lecture_01.AIFF", "part 1");
    cutter::SplitJob splitJob = job(2);
    splitJob.madeFolder = c.madeFolder;
    written = -1;
    run(std::move(splitJob), [](int) {
      return cutter::PartResult{cutter::PartResult::Kind::NotWritten, {}};
    });
    EXPECT_EQ(written, 0);
    EXPECT_EQ(std::filesystem::exists(scratch / "Out"), c.folderLeft);
    std::filesystem::remove_all(scratch / "Out");
  }
}

TEST_F(SplitRunnerTest, AStopRemovesTheFolderItMadeOnlyWhenEmpty) {
  // Stopped as closing the window stops it, while part 1's message shows.
  events.message = [this](const QString&) { runner.stop(); };
  struct Case {
    bool madeFolder;
    bool holdsAFile;
    bool folderLeft;
  } cases[] = {{true, false, false}, {true, true, true}, {false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.madeFolder << c.holdsAFile);
    std::filesystem::create_directory(scratch / "Out");
    if (c.holdsAFile) test_support::writeBytes(scratch / "Out" / "Lecture_01.AIFF", "part 1");
    cutter::SplitJob splitJob = job(3);
    splitJob.madeFolder = c.madeFolder;
    written = -1;
    abandonedWith.reset();
    run(std::move(splitJob), [](int) { return cutter::PartResult{kWritten, "part 1 is done"}; });
    EXPECT_EQ(asked.size(), 1u);
    asked.clear();
    EXPECT_EQ(std::filesystem::exists(scratch / "Out"), c.folderLeft);
    EXPECT_EQ(written, -1);
    EXPECT_FALSE(abandonedWith);
    std::filesystem::remove_all(scratch / "Out");
  }
}

const QString kSourceChanged = QStringLiteral(
    "The source \"Lecture.wav\" has changed since it was opened; it may have been replaced, "
    "shortened or rewritten during the split. The split has stopped.");
const QString kSourceGone = QStringLiteral(
    "The source \"Lecture.wav\" can no longer be read; it may have been moved, renamed or "
    "deleted. The split has stopped.");

TEST_F(SplitRunnerTest, ASourceThatIsNoLongerTheFileOpenedStopsTheSplitOnce) {
  const auto source = scratch / "Lecture.wav";
  const test_support::SoundSpec spec{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 2.5};
  enum When { BeforeTheSplit, AfterPartOne, WhilePartTwoIsWritten };
  const auto shorten = [&] { std::filesystem::resize_file(source, 4096); };
  const auto replace = [&] {
    test_support::writeSound(scratch / "Other.wav", spec);
    std::filesystem::rename(scratch / "Other.wav", source);
  };
  const auto rewrite = [&] {
    std::fstream file(source, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(1000);
    file.write("rewritten", 9);
  };
  const auto move = [&] { std::filesystem::rename(source, scratch / "Moved.wav"); };
  struct Case {
    const char* what;
    When when;
    std::function<void()> change;
    std::size_t asked;
    std::vector<std::string> left;  // of the part files
    QString message;
  } cases[] = {
      {"shortened before", BeforeTheSplit, shorten, 0, {}, kSourceChanged},
      {"shortened between parts", AfterPartOne, shorten, 1, {"Lecture_01.AIFF"}, kSourceChanged},
      // Part 2 may hold some of what replaced its source: it goes.
      {"shortened", WhilePartTwoIsWritten, shorten, 2, {"Lecture_01.AIFF"}, kSourceChanged},
      {"replaced", WhilePartTwoIsWritten, replace, 2, {"Lecture_01.AIFF"}, kSourceChanged},
      {"rewritten in place",
       WhilePartTwoIsWritten,
       rewrite,
       2,
       {"Lecture_01.AIFF"},
       kSourceChanged},
      // Moved or deleted, it is still the file that was read: part 2 is whole.
      {"moved",
       WhilePartTwoIsWritten,
       move,
       2,
       {"Lecture_01.AIFF", "Lecture_02.AIFF"},
       kSourceGone},
      {"deleted",
       WhilePartTwoIsWritten,
       [&] { std::filesystem::remove(source); },
       2,
       {"Lecture_01.AIFF", "Lecture_02.AIFF"},
       kSourceGone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::writeSound(source, spec);
    // Made an hour ago, so that a change now shows in its time.
    std::filesystem::last_write_time(source, std::filesystem::file_time_type::clock::now() - 1h);
    std::filesystem::create_directory(scratch / "Out");
    asked.clear();
    written = -1;
    abandonedWith.reset();
    cutter::SplitJob splitJob = job(3);
    if (c.when == BeforeTheSplit) c.change();
    events.partDone = [&](int n) {
      if (c.when == AfterPartOne && n == 1) c.change();
    };
    run(std::move(splitJob), [&](int k) {
      test_support::writeBytes(scratch / "Out" / asked[k].partFile, "a part");
      if (c.when == WhilePartTwoIsWritten && k == 1) c.change();
      return cutter::PartResult{kWritten, {}};
    });
    EXPECT_EQ(asked.size(), c.asked);
    EXPECT_EQ(test_support::entriesOf(scratch / "Out"), c.left);
    EXPECT_EQ(written, -1);
    EXPECT_EQ(abandonedWith, c.message);
    std::filesystem::remove_all(scratch / "Out");
  }
}

// Names the part movies' folder and its mode.
::testing::AssertionResult privateFolderIn(const std::filesystem::path& folder,
                                           const std::filesystem::path& output) {
  struct stat info {};
  if (folder.parent_path() != output || folder.filename().string().rfind('.', 0) != 0 ||
      ::stat(folder.c_str(), &info) != 0 || (info.st_mode & 0777) != 0700)
    return ::testing::AssertionFailure() << folder << " is not a private hidden folder of output";
  return ::testing::AssertionSuccess();
}

TEST_F(SplitRunnerTest, PartMoviesGoIntoTheOutputFolderWhenTheTemporaryFolderTakesNoFiles) {
  test_support::TmpfsMount readOnly(scratch / "ReadOnly", 1 << 20);
  test_support::TmpfsMount full(scratch / "Full", 64 << 10);
  if (full.mounted()) {
    std::ofstream filler(scratch / "Full" / "Filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  }
  test_support::writeBytes(scratch / "A file", "not a folder");
  struct Case {
    const char* what;
    platform::FolderItem temporary;
  } cases[] = {
      {"none", {}},
      {"gone", platform::FolderItem((scratch / "Gone").string())},
      {"a file", platform::FolderItem((scratch / "A file").string())},
      {"read-only", platform::FolderItem((scratch / "ReadOnly").string())},
      {"full", platform::FolderItem((scratch / "Full").string())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.temporary == platform::FolderItem((scratch / "ReadOnly").string()) &&
        !readOnly.makeReadOnly())
      continue;
    if (c.temporary == platform::FolderItem((scratch / "Full").string()) && !full.mounted())
      continue;
    std::filesystem::create_directory(scratch / "Out");
    asked.clear();
    cutter::SplitJob splitJob = job(2);
    splitJob.temporaryFolder = c.temporary;
    splitJob.madeFolder = true;
    written = -1;
    bool privateFolder = false;
    run(std::move(splitJob), [&](int k) {
      privateFolder = privateFolderIn(asked[k].temporaryMovieFolder, scratch / "Out");
      // A part movie left behind goes with its folder.
      test_support::writeBytes(asked[k].temporaryMovieFolder / "Temp Lecture_1", "movie");
      return cutter::PartResult{cutter::PartResult::Kind::NotWritten, {}};
    });
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(privateFolder);
    EXPECT_EQ(written, 0);
    // Nothing was written, so the folder the split made is gone too.
    EXPECT_FALSE(std::filesystem::exists(scratch / "Out"));
  }
}

TEST_F(SplitRunnerTest, WithNeitherFolderTakingFilesTheSplitStopsBeforeAnyPart) {
  test_support::TmpfsMount out(scratch / "Out", 1 << 20);
  if (!out.mounted() || !out.makeReadOnly()) GTEST_SKIP() << out.why();
  cutter::SplitJob splitJob = job(2);
  splitJob.temporaryFolder = {};
  run(std::move(splitJob), [](int) { return cutter::PartResult{kWritten, {}}; });
  EXPECT_EQ(asked.size(), 0u);
  EXPECT_EQ(written, -1);
  EXPECT_EQ(abandonedWith,
            QStringLiteral("The output folder \"%1\" cannot be written to. The split has stopped.")
                .arg(QString::fromStdString((scratch / "Out").string())));
}

TEST_F(SplitRunnerTest, ATemporaryFolderThatFailsMidSplitIsToldOnce) {
  const auto temporary = scratch / "Temp";
  test_support::TmpfsMount disk(scratch / "TempDisk", 1 << 20);
  const auto told = [](const char* text, const std::filesystem::path& folder) {
    return QString::fromUtf8(text).arg(QString::fromStdString(folder.string()));
  };
  struct Case {
    const char* what;
    std::filesystem::path folder;
    std::function<void()> act;
    int error;  // of part 2
    std::size_t asked;
    std::optional<QString> abandoned;
  } cases[] = {
      {"deleted", temporary, [&] { std::filesystem::remove_all(temporary); }, 0, 2,
       told("The temporary folder \"%1\" has been moved, renamed or deleted. The split has "
            "stopped.",
            temporary)},
      {"read-only", scratch / "TempDisk", [&] { EXPECT_TRUE(disk.makeReadOnly()); }, 0, 2,
       told("The temporary folder \"%1\" cannot be written to. The split has stopped.",
            scratch / "TempDisk")},
      // The exporter's own code says what failed: not the temporary folder.
      {"deleted, the part failing in export", temporary,
       [&] { std::filesystem::remove_all(temporary); }, -48, 3, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.folder == scratch / "TempDisk" && !disk.mounted()) continue;
    std::filesystem::create_directory(temporary);
    asked.clear();
    abandonedWith.reset();
    cutter::SplitJob splitJob = job(3);
    splitJob.temporaryFolder = platform::FolderItem(c.folder.string());
    run(std::move(splitJob), [&](int k) {
      if (k != 1) return cutter::PartResult{kWritten, {}};
      c.act();
      return cutter::PartResult{cutter::PartResult::Kind::NotWritten, {}, c.error};
    });
    EXPECT_EQ(asked.size(), c.asked);
    EXPECT_EQ(abandonedWith, c.abandoned);
  }
}

}  // namespace
}  // namespace cutter_test
