#include "PartChecks.h"
#include "WindowFixture.h"
#include "platform/files/SpecialFolders.h"
#include "platform/testing/UserClick.h"
#include "tests/cutter/support/ChangeSettings.h"

namespace cutter_test {

using cutter_test_support::changeSettings;
using platform::testing::clickLikeUser;
namespace {

// A split of six one-second parts into a chosen folder that already holds
// the second part's name: the message about that part holds the worker
// mid-split while the test acts on the window.
class RunningSplitTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    writeSound(scratch / "Lecture.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 6});
    writeSound(scratch / "Other.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 1});
    std::filesystem::create_directory(chosen());
    writeBytes(chosen() / "Lecture_02.AIFF", "keep");
    changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
      s.partLength = 1;
      s.folderChoice = cutter::FolderChoice::Selected;
      s.folderName = chosen().string();
    });
    openViaDialog(scratch / "Lecture.wav");
  }
  std::filesystem::path chosen() const { return scratch / "Chosen"; }

  // Runs act while the split waits on its message about part 2.
  void whileSplitting(const std::function<void()>& act) {
    dialogs.answerWith([act](const platform::DialogRequest&) {
      act();
      return platform::DialogAnswer{};
    });
    makeAndWait();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().front(), "Error on converting file: -48");
  }

  bool temporaryPartMoviesLeft() const {
    for (const auto& entry :
         std::filesystem::directory_iterator(platform::TemporaryFolder().NativePath())) {
      if (entry.path().filename().string().rfind("Temp Lecture_", 0) == 0) return true;
    }
    return false;
  }
};

TEST_F(RunningSplitTest, SourceTypeAndMakeStayWithTheRunningSplit) {
  bool splitting = false, typeMenu = true, make = true;
  std::string source;
  int count = 0;
  whileSplitting([&] {
    splitting = win().isSplitting();
    dropFiles({scratch / "Other.wav"});
    win().TypeMenu_Change();  // what choosing a type runs
    changeSettings(app().settings(), [&](cutter::SplitSettings& s) { s.partLength = 1; });
    win().startSplit();  // a second Make starts nothing
    source = win().sourceFile.NativePath();
    count = win().plannedParts;
    typeMenu = win().TypeMenu->Enabled();
    make = win().PBMake->Enabled();
  });
  EXPECT_TRUE(splitting);
  EXPECT_EQ(source, (scratch / "Lecture.wav").string());
  EXPECT_EQ(count, 6);
  EXPECT_FALSE(typeMenu);
  EXPECT_FALSE(make);

  EXPECT_EQ(messages(),
            (QStringList{"Error on converting file: -48", ".AIFF file split complete."}));
  EXPECT_EQ(entriesOf(chosen()).size(), 6u);
  for (int k : {1, 3, 4, 5, 6}) {
    EXPECT_TRUE(
        partHolds(chosen() / ("Lecture_0" + std::to_string(k) + ".AIFF"), 44100, (k - 1) * 44100));
  }
  EXPECT_EQ(win().FileCountField->Text(), "5 files created.");
  EXPECT_TRUE(win().TypeMenu->Enabled());
}

TEST_F(RunningSplitTest, QuittingMidSplitStopsItCleanly) {
  bool cancelled = true;
  whileSplitting([&] { cancelled = win().CancelClose(true); });  // what Quit asks each window
  EXPECT_FALSE(cancelled);
  EXPECT_FALSE(win().isSplitting());
  EXPECT_FALSE(win().splitRunner.isRunning());
  // Part 1 was written before the stop; nothing after it, nothing hidden.
  EXPECT_EQ(entriesOf(chosen()), (std::vector<std::string>{"Lecture_01.AIFF", "Lecture_02.AIFF"}));
  EXPECT_EQ(messages(), QStringList{"Error on converting file: -48"});
  EXPECT_FALSE(temporaryPartMoviesLeft());
  EXPECT_TRUE(win().PBMake->Enabled());
}

TEST_F(RunningSplitTest, DeletingTheWindowDuringAnExportLeavesNoPartialFile) {
  writeSound(scratch / "Long.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 120});
  changeSettings(app().settings(), [&](cutter::SplitSettings& s) { s.partLength = 120; });
  win().clearSource();
  openViaDialog(scratch / "Long.wav");
  clickLikeUser(*win().PBMake);
  ASSERT_TRUE(
      platform::testing::pumpUntil([this] { return win().SplitProgressBar->Value() == 1; }));
  delete &win();
  WindowTest::SetUp();  // the fixture's next window
  // Either the whole part or nothing: never a partial or hidden file.
  const std::vector<std::string> left = entriesOf(chosen());
  if (left.size() == 2) {
    EXPECT_EQ(left[1], "Long_01.AIFF");
    EXPECT_TRUE(partHolds(chosen() / "Long_01.AIFF", 120 * 44100));
  } else {
    EXPECT_EQ(left, std::vector<std::string>{"Lecture_02.AIFF"});
  }
}

}  // namespace
}  // namespace cutter_test
