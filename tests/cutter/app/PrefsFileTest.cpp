// The preferences file: what start-up writes and reads, and how it survives
// damage and failed writes.
#include "CoreTestApp.h"
#include "cutter/settings/PrefsFile.h"
#include "platform/testing/DialogResponderScope.h"
#include "tests/cutter/support/ChangeSettings.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cutter::test {

using cutter_test_support::changeSettings;

namespace {

class PrefsFileTest : public ::testing::Test {
 protected:
  void SetUp() override { resetApp(); }
  void TearDown() override { resetApp(); }

  App& app = testApp();
  platform::testing::DialogResponderScope dialogs;
};

TEST_F(PrefsFileTest, FirstRunWritesTheDefaultLinesAndLoadsThem) {
  testApp().Open();

  const std::string path = app.prefsFilePath();
  EXPECT_EQ(readPrefs(), "\n\n\n" + path + "\n\n\n60\n1\n1\n1\n0\n0\n");
  EXPECT_EQ(app.prefsFile().lines().storedPath, path);
  EXPECT_EQ(app.settings().value().partLength, 60);
  EXPECT_EQ(app.settings().value().fileNaming, FileNaming::SourceName);
  EXPECT_EQ(app.settings().value().folderChoice, FolderChoice::BesideSource);
  EXPECT_TRUE(app.settings().value().includeDate);
  EXPECT_EQ(app.settings().value().splitMode, SplitMode::ByTime);
  EXPECT_FALSE(app.settings().value().versionCheck);
  EXPECT_TRUE(app.settings().value().filePrefix.empty());
  EXPECT_TRUE(app.settings().value().folderName.empty());
  EXPECT_TRUE(dialogs.requests().empty());
}

TEST_F(PrefsFileTest, AnExistingFileIsLoadedAndNotRewritten) {
  const std::string stored = "one\ntwo\nthree\n/old/path\nLecture\nOut\n45\n2\n3\n0\n1\n1\n";
  writePrefs(stored);
  testApp().Open();
  EXPECT_EQ(readPrefs(), stored);
  EXPECT_EQ(app.prefsFile().lines().storedPath, "/old/path");
  EXPECT_EQ(app.settings().value().filePrefix, "Lecture");
  EXPECT_EQ(app.settings().value().folderName, "Out");
  EXPECT_EQ(app.settings().value().partLength, 45);
  EXPECT_EQ(app.settings().value().fileNaming, FileNaming::CustomPrefix);
  EXPECT_EQ(app.settings().value().folderChoice, FolderChoice::Selected);
  EXPECT_FALSE(app.settings().value().includeDate);
  EXPECT_EQ(app.settings().value().splitMode, SplitMode::ByMarkers);
  EXPECT_TRUE(app.settings().value().versionCheck);
}

struct Reading {
  const char* name;
  std::string bytes;
  std::string prefix;
  double partLength;
  int32_t fileMode;
  int32_t folderMode;
  int32_t dateMode;
  int32_t splitMode;
  bool versionCheck;
};

class PrefsFileReading : public PrefsFileTest, public ::testing::WithParamInterface<Reading> {};

TEST_P(PrefsFileReading, LoadsByTheLineRules) {
  const Reading& reading = GetParam();
  writePrefs(reading.bytes);
  testApp().Open();
  EXPECT_EQ(app.settings().value().filePrefix, reading.prefix);
  EXPECT_EQ(app.settings().value().partLength, reading.partLength);
  EXPECT_EQ(static_cast<int32_t>(app.settings().value().fileNaming), reading.fileMode);
  EXPECT_EQ(static_cast<int32_t>(app.settings().value().folderChoice), reading.folderMode);
  EXPECT_EQ(int32_t(app.settings().value().includeDate), reading.dateMode);
  EXPECT_EQ(static_cast<int32_t>(app.settings().value().splitMode), reading.splitMode);
  EXPECT_EQ(app.settings().value().versionCheck, reading.versionCheck);
  EXPECT_TRUE(dialogs.requests().empty());
}

const std::string kHead = "\n\n\n/p\nTake\n\n";

INSTANTIATE_TEST_SUITE_P(
    Lines, PrefsFileReading,
    ::testing::Values(
        Reading{"Line12One", kHead + "60\n1\n1\n1\n0\n1\n", "Take", 60, 1, 1, 1, 0, true},
        Reading{"Line12Zero", kHead + "60\n1\n1\n1\n0\n0\n", "Take", 60, 1, 1, 1, 0, false},
        Reading{"Line12Empty", kHead + "60\n1\n1\n1\n0\n\n", "Take", 60, 1, 1, 1, 0, false},
        Reading{"Line12Two", kHead + "60\n1\n1\n1\n0\n2\n", "Take", 60, 1, 1, 1, 0, false},
        Reading{"Line12Word", kHead + "60\n1\n1\n1\n0\nyes\n", "Take", 60, 1, 1, 1, 0, false},
        // Brought into what the window can set: a length from 1 second (none
        // or less is the first-run 60) kept as written, its three naming
        // buttons (else the first), and 0 or 1 for the date box and the
        // split buttons.
        Reading{"LengthKeepsItsFraction", kHead + "2.5\n2.9\n1\n1\n0\n0\n", "Take", 2.5, 2, 1, 1, 0,
                false},
        Reading{"LengthOfAThousandth", kHead + "1.001\n1\n1\n1\n0\n0\n", "Take", 1.001, 1, 1, 1, 0,
                false},
        Reading{"ElevenLines", kHead + "60\n1\n1\n1\n1\n", "Take", 60, 1, 1, 1, 1, false},
        Reading{"FiveLines", "\n\n\n/p\nTake\n", "Take", 60, 1, 1, 0, 0, false},
        Reading{"CarriageReturns", "\r\r\r/p\rTake\r\r60\r2\r3\r0\r1\r1\r", "Take", 60, 2, 3, 0, 1,
                true},
        Reading{"CarriageReturnLineFeeds",
                "\r\n\r\n\r\n/p\r\nTake\r\n\r\n60\r\n2\r\n3\r\n0\r\n1\r\n1", "Take", 60, 2, 3, 0, 1,
                true},
        Reading{"SpacesKeptInText", "\n\n\n/p\n  Take \n\n60\n1\n1\n1\n0\n0\n", "  Take ", 60, 1, 1,
                1, 0, false},
        Reading{"WordsReadAsDefaults", kHead + "sixty\nDefault\n\n\n\nno\n", "Take", 60, 1, 1, 0, 0,
                false},
        Reading{"TinyLength", kHead + "0.00001\n1\n1\n1\n0\n0\n", "Take", 60, 1, 1, 1, 0, false},
        Reading{"ZeroLength", kHead + "0\n1\n1\n1\n0\n0\n", "Take", 60, 1, 1, 1, 0, false},
        Reading{"OneSecond", kHead + "1\n1\n1\n1\n0\n0\n", "Take", 1, 1, 1, 1, 0, false},
        Reading{"NegativeLength", kHead + "-30\n1\n1\n1\n0\n0\n", "Take", 60, 1, 1, 1, 0, false},
        Reading{"NaNLength", kHead + "NaN\n1\n1\n1\n0\n0\n", "Take", 60, 1, 1, 1, 0, false},
        Reading{"InfiniteLength", kHead + "1e999\n1\n1\n1\n0\n0\n", "Take", 99999, 1, 1, 1, 0,
                false},
        Reading{"LengthBeyondBound", kHead + "100000\n1\n1\n1\n0\n0\n", "Take", 99999, 1, 1, 1, 0,
                false},
        Reading{"LongestLength", kHead + "99999\n1\n1\n1\n0\n0\n", "Take", 99999, 1, 1, 1, 0,
                false},
        Reading{"ModesOutOfRange", kHead + "60\n7\n0\n5\n5\n1\n", "Take", 60, 1, 1, 1, 1, true},
        Reading{"HugeModes", kHead + "60\n99999999999\n-1e300\n7\n123456789012\n1\n", "Take", 60, 1,
                1, 1, 1, true},
        Reading{"BinaryJunk",
                std::string("\x01\xff\xfe", 3) + "\n" + std::string("a\0b", 3) + "\n\n/p\n" +
                    std::string("T\0\x80\xc3", 4) + "\n\n\x7f" + "60\n1\n",
                std::string("T\0\x80\xc3", 4), 60, 1, 1, 0, 0, false},
        Reading{"EmptyFile", "", "", 60, 1, 1, 0, 0, false}),
    [](const ::testing::TestParamInfo<Reading>& info) { return std::string(info.param.name); });

TEST_F(PrefsFileTest, CarriedLinesSurviveEveryRewrite) {
  const std::string carried = "alpha\n beta \n\tgamma\xff\n";
  writePrefs(carried + "/p\nTake\nOut\n30\n2\n2\n1\n0\n1\n");
  testApp().Open();
  for (int rewrite = 0; rewrite < 3; ++rewrite) {
    changeSettings(app.settings(), [&](cutter::SplitSettings& s) { s.partLength = 30 + rewrite; });
    ASSERT_TRUE(app.prefsFile().write(app.settings().value()).ok);
    app.loadSettings();
  }
  const std::string path = app.prefsFilePath();
  EXPECT_EQ(readPrefs(), carried + path + "\nTake\nOut\n32\n2\n2\n1\n0\n1\n");
  EXPECT_EQ(app.prefsFile().lines().line2, " beta ");
}

TEST_F(PrefsFileTest, LineBreaksInsideAValueNeverShiftTheLines) {
  testApp().Open();
  changeSettings(app.settings(),
                 [&](cutter::SplitSettings& s) { s.folderName = "/media/odd\nname\r"; });
  ASSERT_TRUE(app.prefsFile().write(app.settings().value()).ok);
  app.loadSettings();
  EXPECT_EQ(app.settings().value().folderName, "/media/odd name ");
  EXPECT_EQ(app.settings().value().partLength, 60);
  EXPECT_EQ(app.settings().value().fileNaming, FileNaming::SourceName);
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST_F(PrefsFileTest, AFailedReplaceKeepsTheOldFileAndTellsTheUser) {
  const std::string stored = "\n\n\n/p\nOld\n\n60\n1\n1\n1\n0\n0\n";
  writePrefs(stored);
  testApp().Open();
  changeSettings(app.settings(), [&](cutter::SplitSettings& s) { s.filePrefix = "New"; });
  platform::WriteResult written;
  {
    const FileSizeLimit limit(8);
    written = app.prefsFile().write(app.settings().value());
  }
  EXPECT_FALSE(written.ok);
  EXPECT_EQ(readPrefs(), stored);
  const std::string folder = std::filesystem::path(app.prefsFilePath()).parent_path();
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"QuillmarkAudioTest Prefs"});
}

TEST_F(PrefsFileTest, FirstRunThatCannotWriteGoesOnWithTheDefaults) {
  {
    const FileSizeLimit limit(8);
    testApp().Open();
  }
  ASSERT_EQ(dialogs.requests().size(), 1u);
  EXPECT_TRUE(dialogs.texts().front().startsWith("Quillmark could not save its settings"));
  EXPECT_FALSE(std::filesystem::exists(app.prefsFilePath()));
  EXPECT_EQ(app.settings().value().partLength, 60);
  EXPECT_EQ(app.settings().value().fileNaming, FileNaming::SourceName);
  EXPECT_TRUE(app.settings().value().includeDate);
}

TEST_F(PrefsFileTest, AnUnreadableFileStartsWithTheDefaults) {
  std::filesystem::create_directory(app.prefsFilePath());
  testApp().Open();
  std::filesystem::remove(app.prefsFilePath());
  ASSERT_EQ(dialogs.requests().size(), 1u);
  EXPECT_TRUE(dialogs.texts().front().startsWith("Quillmark could not read its settings file"));
  EXPECT_EQ(app.settings().value().partLength, 60);
  EXPECT_EQ(app.settings().value().folderChoice, FolderChoice::BesideSource);
  EXPECT_EQ(app.settings().value().splitMode, SplitMode::ByTime);
}

// Should a reader block on the FIFO after all, a writer opened after the
// limit lets it go, so the test fails instead of hanging.
class FifoRescue {
 public:
  explicit FifoRescue(std::string path)
      : path_(std::move(path)), rescuer_([this] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (done_.wait_for(lock, std::chrono::seconds(5), [this] { return finished_; })) return;
          rescued = true;
          const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
          if (fd >= 0) ::close(fd);
        }) {}
  ~FifoRescue() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      finished_ = true;
    }
    done_.notify_one();
    rescuer_.join();
  }
  std::atomic<bool> rescued = false;

 private:
  std::string path_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread rescuer_;
};

TEST_F(PrefsFileTest, AFifoOrDeviceInPlaceOfTheFileStartsWithTheDefaults) {
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "FIFO" : "link to /dev/zero");
    resetApp();
    const std::string path = app.prefsFilePath();
    std::filesystem::remove(path);
    if (fifo) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
      std::filesystem::create_symlink("/dev/zero", path);
    }
    platform::testing::DialogResponderScope shown;
    {
      FifoRescue rescue(path);
      testApp().Open();
      EXPECT_FALSE(rescue.rescued);
    }
    ASSERT_EQ(shown.requests().size(), 1u);
    EXPECT_TRUE(shown.texts().front().startsWith("Quillmark could not read its settings file"));
    EXPECT_EQ(app.settings().value().partLength, 60);
    EXPECT_EQ(app.settings().value().fileNaming, FileNaming::SourceName);
    std::filesystem::remove(path);
  }
}

TEST_F(PrefsFileTest, SubOpenLeavesAnExistingFileAlone) {
  const std::string stored = "x\n\n\n/p\nKeep\n\n30\n3\n1\n1\n0\n0\n";
  writePrefs(stored);
  changeSettings(app.settings(), [&](cutter::SplitSettings& s) { s.filePrefix = "Other"; });
  app.createPrefsFile();
  EXPECT_EQ(readPrefs(), stored);
  EXPECT_EQ(app.settings().value().filePrefix, "Other");
  EXPECT_EQ(app.prefsFile().path(), app.prefsFilePath());
}

TEST_F(PrefsFileTest, AReplacedFileKeepsItsMode) {
  testApp().Open();
  ASSERT_EQ(::chmod(app.prefsFilePath().c_str(), 0640), 0);
  ASSERT_TRUE(app.prefsFile().write(app.settings().value()).ok);
  struct stat info {};
  ASSERT_EQ(::stat(app.prefsFilePath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

}  // namespace
}  // namespace cutter::test
