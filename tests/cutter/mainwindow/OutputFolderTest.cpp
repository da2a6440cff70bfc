#include "PartChecks.h"
#include "WindowFixture.h"
#include "platform/core/Date.h"
#include "tests/cutter/support/ChangeSettings.h"

namespace cutter_test {

using cutter_test_support::changeSettings;

namespace {

using OutputFolderTest = WindowTest;

const SoundSpec kTwoSeconds{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 2};

TEST_F(OutputFolderTest, NumbersPastTakenNames) {
  writeSound(scratch / "Lecture.wav", kTwoSeconds);
  std::filesystem::create_directory(scratch / "Lecture_Split_1");
  writeBytes(scratch / "Lecture_Split_2", "a file of the same name");
  openViaDialog(scratch / "Lecture.wav");
  makeAndWait();
  EXPECT_EQ(entriesOf(scratch / "Lecture_Split_3"), std::vector<std::string>{"Lecture_01.AIFF"});
  EXPECT_EQ(win().nextFolderNumber, 4);
  EXPECT_TRUE(entriesOf(scratch / "Lecture_Split_1").empty());

  // A second split of the same run goes on from the counter.
  makeAndWait();
  EXPECT_EQ(entriesOf(scratch / "Lecture_Split_4"), std::vector<std::string>{"Lecture_01.AIFF"});
  EXPECT_EQ(win().nextFolderNumber, 5);
}

TEST_F(OutputFolderTest, DateAndCustomName) {
  writeSound(scratch / "Lecture.wav", kTwoSeconds);
  const platform::Date today;
  const std::string date = std::to_string(today.Day()) + "-" + std::to_string(today.Month()) + "-" +
                           std::to_string(today.Year()) + "_";
  app().settings().setIncludeDate(true);
  openViaDialog(scratch / "Lecture.wav");
  makeAndWait();
  changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
    s.folderChoice = cutter::FolderChoice::CustomName;
    s.folderName = "Talks";
  });
  makeAndWait();
  changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
    s.includeDate = false;
    s.folderName = "Side/Talks";  // stays one folder beside the source
  });
  makeAndWait();
  EXPECT_EQ(scratch.entries(),
            (std::vector<std::string>{"Lecture.wav", "Lecture_Split_" + date + "1", "Side_Talks_3",
                                      "Talks_" + date + "2"}));
}

TEST_F(OutputFolderTest, ChosenFolderTakesThePartsDirectly) {
  writeSound(scratch / "Lecture.wav", kTwoSeconds);
  std::filesystem::create_directory(scratch / "Chosen");
  changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
    s.folderChoice = cutter::FolderChoice::Selected;
    s.folderName = (scratch / "Chosen").string();
  });
  openViaDialog(scratch / "Lecture.wav");
  makeAndWait();
  EXPECT_EQ(entriesOf(scratch / "Chosen"), std::vector<std::string>{"Lecture_01.AIFF"});
  EXPECT_EQ(scratch.entries(), (std::vector<std::string>{"Chosen", "Lecture.wav"}));
  EXPECT_EQ(win().nextFolderNumber, 2);
}

TEST_F(OutputFolderTest, AnExistingPartFileIsNeverReplaced) {
  writeSound(scratch / "Lecture.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 12});
  std::filesystem::create_directory(scratch / "Chosen");
  writeBytes(scratch / "Chosen" / "Lecture_01.AIFF", "keep me");
  changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
    s.folderChoice = cutter::FolderChoice::Selected;
    s.folderName = (scratch / "Chosen").string();
  });
  openViaDialog(scratch / "Lecture.wav");
  makeAndWait();
  EXPECT_EQ(entriesOf(scratch / "Chosen"),
            (std::vector<std::string>{"Lecture_01.AIFF", "Lecture_02.AIFF", "Lecture_03.AIFF"}));
  EXPECT_EQ(std::filesystem::file_size(scratch / "Chosen" / "Lecture_01.AIFF"), 7u);
  EXPECT_TRUE(partHolds(scratch / "Chosen" / "Lecture_02.AIFF", 220500));
  // Only the parts actually written are counted.
  EXPECT_EQ(win().FileCountField->Text(), "2 files created.");
}

TEST_F(OutputFolderTest, WindowAfterAMakeThatStartsNoSplit) {
  writeSound(scratch / "Lecture.wav", kTwoSeconds);
  changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
    s.folderChoice = cutter::FolderChoice::Selected;
    s.folderName = (scratch / "gone").string();
  });
  openViaDialog(scratch / "Lecture.wav");
  makeAndWait();
  // Make stays off and the bar busy until the summary is refreshed or cleared.
  EXPECT_FALSE(win().PBMake->Enabled());
  EXPECT_EQ(win().SplitProgressBar->Maximum(), 0);
  EXPECT_EQ(win().nextFolderNumber, 1);
  win().TypeMenu->SetListIndex(1);
  EXPECT_TRUE(win().PBMake->Enabled());

  // A folder that cannot be made leaves the window ready to try again.
  changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
    s.folderChoice = cutter::FolderChoice::CustomName;
    s.folderName = std::string(300, 'x');
  });
  makeAndWait();
  EXPECT_TRUE(win().PBMake->Enabled());
  EXPECT_TRUE(win().PBClear->Enabled());
  EXPECT_EQ(win().SplitProgressBar->Maximum(), 100);
  EXPECT_EQ(scratch.entries(), std::vector<std::string>{"Lecture.wav"});
  EXPECT_EQ(messages().size(), 2);
}

}  // namespace
}  // namespace cutter_test
