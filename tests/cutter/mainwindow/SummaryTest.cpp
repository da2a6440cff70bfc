#include "WindowFixture.h"
#include "platform/testing/UserClick.h"
#include "tests/cutter/support/ChangeSettings.h"

namespace cutter_test {

using cutter_test_support::changeSettings;
using platform::testing::clickLikeUser;
namespace {

using SummaryTest = WindowTest;

SoundSpec smallMono(double seconds) { return {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, seconds}; }

TEST_F(SummaryTest, RowsFollowTheSettings) {
  struct Case {
    int fileMode;
    int folderMode;
    int dateMode;
    const char* files;
    const char* folders;
    const char* date;
  } cases[] = {
      {1, 1, 1, "Export prefixed from source.", "Export to source, name from source.", "Included"},
      {2, 2, 0, "Export prefixed 'Track'.", "Export to source as 'Talks Split'.", "Not included"},
      {3, 3, 0, "Export numbered only. ", "Path: /srv/parts", "Not included"},
      // Modes the settings window has no button for read as its first one.
      {0, 0, 2, "Export prefixed from source.", "Export to source, name from source.", "Included"},
  };
  for (const Case& c : cases) {
    changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
      s.fileNaming = cutter::SplitSettings::fileNamingOf(c.fileMode);
      s.folderChoice = cutter::SplitSettings::folderChoiceOf(c.folderMode);
      s.includeDate = c.dateMode != 0;
      s.filePrefix = "Track";
      s.folderName = c.folderMode == 2 ? "Talks" : "/srv/parts";
    });
    EXPECT_EQ(win().FileSetField->Text(), c.files) << c.fileMode;
    EXPECT_EQ(win().FoldSetField->Text(), c.folders) << c.folderMode;
    EXPECT_EQ(win().DateSetField->Text(), c.date) << c.dateMode;
    EXPECT_EQ(win().splitPrefix, "Track");
  }
}

TEST_F(SummaryTest, SplitRowAndPartLength) {
  struct Case {
    double argument;
    const char* row;
    double partLength;
  } cases[] = {
      {0, "Every 60 Seconds.", 60},
      {1, "Every 1 Second.", 1},
      {2.5, "Every 2.5 Seconds.", 2.5},
      {60, "Every 60 Seconds.", 60},
  };
  for (const Case& c : cases) {
    changeSettings(app().settings(), [&](cutter::SplitSettings& s) { s.partLength = c.argument; });
    EXPECT_EQ(win().TimeSetField->Text(), c.row);
    EXPECT_DOUBLE_EQ(app().settings().value().partLength, c.partLength);
  }
  changeSettings(app().settings(),
                 [&](cutter::SplitSettings& s) { s.splitMode = cutter::SplitMode::ByMarkers; });
  EXPECT_EQ(win().TimeSetField->Text(), "Split by Marker");
  EXPECT_DOUBLE_EQ(app().settings().value().partLength, 60);  // a marker split leaves it
  EXPECT_EQ(win().FileCountField->Text(), "");                // no source
}

TEST_F(SummaryTest, PartCountRoundsUp) {
  writeSound(scratch / "Long.wav", smallMono(125.3));
  writeSound(scratch / "Even.wav", smallMono(120));
  writeSound(scratch / "Short.wav", smallMono(59.9));
  writeSound(scratch / "Ten.wav", smallMono(10));
  struct Case {
    const char* file;
    double length;
    const char* text;
    int count;
  } cases[] = {
      {"Long.wav", 60, "3 AIFF files required.", 3}, {"Long.wav", 30, "5 AIFF files required.", 5},
      {"Even.wav", 60, "2 AIFF files required.", 2}, {"Short.wav", 60, "1 AIFF files required.", 1},
      {"Ten.wav", 2.5, "4 AIFF files required.", 4},
  };
  for (const Case& c : cases) {
    win().clearSource();
    changeSettings(app().settings(), [&](cutter::SplitSettings& s) { s.partLength = c.length; });
    openViaDialog(scratch / c.file);
    EXPECT_EQ(win().FileCountField->Text(), c.text) << c.file << " " << c.length;
    EXPECT_EQ(win().plannedParts, c.count);
    EXPECT_TRUE(win().PBMake->Enabled());
    EXPECT_TRUE(win().PBMake->Default());
    EXPECT_FALSE(win().PBOpen->Enabled());
  }
  win().TypeMenu->SetListIndex(1);
  EXPECT_EQ(win().FileCountField->Text(), "4 WAV files required.");
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SummaryTest, NamesRowsAfterTheSource) {
  writeSound(scratch / "Lecture.aif", {SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 8000, 1, 1.0});
  openViaDialog(scratch / "Lecture.aif");
  EXPECT_EQ(win().FilenameField->Text(), "Lecture.aif");
  EXPECT_EQ(win().DurationField->Text(), "1 seconds.");
  EXPECT_EQ(win().sourceBaseName, "Lecture");
  EXPECT_EQ(win().FileSetField->Text(), "Export prefixed 'Lecture'.");
  EXPECT_EQ(win().FoldSetField->Text(), "Export to source, named 'Lecture Split'.");
  EXPECT_TRUE(win().PBView->Enabled());
}

TEST_F(SummaryTest, MarkerSplitCountsMarkers) {
  writeSound(scratch / "Talk.wav", smallMono(30));
  changeSettings(app().settings(),
                 [&](cutter::SplitSettings& s) { s.splitMode = cutter::SplitMode::ByMarkers; });
  openViaDialog(scratch / "Talk.wav");
  expectWaitingForMarkers();

  app().setMarkersHandedOver("1\t0\t1\t2\t1\t2\t3\t2\t3\t4\t3\t4\t");
  app().setMarkerCountHandedOver(4);
  win().refreshSummary();
  EXPECT_EQ(win().FileCountField->Text(), "4 AIFF files required.");
  EXPECT_EQ(win().plannedParts, 4);
  EXPECT_TRUE(win().PBMake->Enabled());
  EXPECT_FALSE(win().PBOpen->Enabled());
}

TEST_F(SummaryTest, ClearEmptiesTheMarkersAndTheSource) {
  writeSound(scratch / "Talk.wav", smallMono(3));
  changeSettings(app().settings(),
                 [&](cutter::SplitSettings& s) { s.splitMode = cutter::SplitMode::ByMarkers; });
  app().setMarkersHandedOver("1\t0\t1\t");
  app().setMarkerCountHandedOver(1);
  openViaDialog(scratch / "Talk.wav");
  ASSERT_EQ(win().plannedParts, 1);
  clickLikeUser(*win().PBClear);
  EXPECT_TRUE(app().markersHandedOver().empty());
  EXPECT_EQ(win().plannedParts, 0);
  EXPECT_FALSE(win().sourceFile);
  EXPECT_EQ(win().sourceMovie, nullptr);
  EXPECT_EQ(win().FilenameField->Text(), "");
  EXPECT_EQ(win().FileCountField->Text(), "");
  EXPECT_TRUE(win().PBOpen->Enabled());
  EXPECT_FALSE(win().PBMake->Enabled());
  EXPECT_FALSE(win().PBView->Enabled());
  EXPECT_EQ(win().TimeSetField->Text(), "Split by Marker");  // written again
  // The next source waits for markers again.
  openViaDialog(scratch / "Talk.wav");
  EXPECT_EQ(win().FileCountField->Text(), "No Markers Set.");
}

}  // namespace
}  // namespace cutter_test
