// Opening and dropping sources on the video main window.
#include "WindowFixture.h"
#include "platform/core/Strings.h"
#include "platform/testing/UserClick.h"
#include "tests/cutter/support/ChangeSettings.h"

namespace video_test {

using cutter_test_support::changeSettings;
using platform::testing::clickLikeUser;
namespace {

using IntakeTest = WindowTest;

TEST_F(IntakeTest, OpenedClipShowsNameLengthAndCount) {
  makeClip(scratch / "Holiday.mov", 5.0);
  openViaDialog(scratch / "Holiday.mov");
  EXPECT_TRUE(messages().isEmpty());
  ASSERT_TRUE(win().sourceMovie);
  EXPECT_EQ(win().FilenameField->Text(), "Holiday.mov");
  EXPECT_EQ(win().DurationField->Text(),
            QString::fromStdString(platform::Str(win().sourceMovie->Duration()) + " seconds."));
  EXPECT_EQ(win().sourceBaseName, "Holiday");
  EXPECT_EQ(win().FileCountField->Text(), "3 movie files required.");
  EXPECT_EQ(win().plannedParts, 3);
  EXPECT_TRUE(win().PBMake->Enabled());
  EXPECT_TRUE(win().PBMake->Default());
  EXPECT_FALSE(win().PBOpen->Enabled());
  EXPECT_TRUE(win().PBView->Enabled());
  EXPECT_EQ(win().PBView->Caption(), "Preview");
  EXPECT_EQ(win().FileSetField->Text(), "Export prefixed 'Holiday'.");
  EXPECT_EQ(win().FoldSetField->Text(), "Export to source, named 'Holiday Split'.");
}

TEST_F(IntakeTest, ExportTypeChosenBeforeTheLoadGivesTheExtension) {
  makeClip(scratch / "Clip.mp4", 1.0);
  win().TypeMenu->SetListIndex(3);
  openViaDialog(scratch / "Clip.mp4");
  EXPECT_EQ(win().partExtension, ".dv");
}

TEST_F(IntakeTest, CancelledDialogChangesNothing) {
  makeClip(scratch / "Holiday.mov", 1.0);
  openViaDialog(scratch / "Holiday.mov");
  win().PBOpen->SetEnabled(true);
  dialogs.answerCancel();
  clickLikeUser(*win().PBOpen);
  EXPECT_EQ(win().FilenameField->Text(), "Holiday.mov");
  EXPECT_EQ(win().FileCountField->Text(), "1 movie files required.");
  EXPECT_TRUE(win().sourceMovie);
}

TEST_F(IntakeTest, MarkerSplitCountsTheMarkers) {
  makeClip(scratch / "Talk.mp4", 1.0);
  changeSettings(app().settings(),
                 [&](cutter::SplitSettings& s) { s.splitMode = cutter::SplitMode::ByMarkers; });
  openViaDialog(scratch / "Talk.mp4");
  expectWaitingForMarkers();

  app().setMarkersHandedOver(
      "1\t0000.00\t0000.50\t2\t0000.50\t0001.00\t3\t0000.10\t0000.20\t4\t0\t1\t");
  app().setMarkerCountHandedOver(4);
  openViaDialog(scratch / "Talk.mp4");
  EXPECT_EQ(win().FileCountField->Text(), "4 movie files required.");
  EXPECT_EQ(win().plannedParts, 4);
  EXPECT_TRUE(win().PBMake->Enabled());
  EXPECT_FALSE(win().PBOpen->Enabled());
}

TEST_F(IntakeTest, FileThatIsNoMovieIsRefused) {
  makeClip(scratch / "Holiday.mov", 1.0);
  writeBytes(scratch / "Notes.mov", "Minutes of the meeting.\n");
  openViaDialog(scratch / "Holiday.mov");
  win().PBOpen->SetEnabled(true);

  // Chosen in the dialog: the earlier source goes too.
  openViaDialog(scratch / "Notes.mov");
  EXPECT_EQ(messages(),
            QStringList{"Sorry, there was an error opening the file. It may contain no media."});
  EXPECT_EQ(win().FilenameField->Text(), "");
  EXPECT_EQ(win().DurationField->Text(), "");
  EXPECT_EQ(win().FileCountField->Text(), "");
  EXPECT_FALSE(win().sourceMovie);
  EXPECT_FALSE(win().sourceFile);
  EXPECT_FALSE(win().PBMake->Enabled());
  EXPECT_FALSE(win().PBView->Enabled());

  // Dropped: its name stays, with nothing else.
  dropFiles({scratch / "Notes.mov"});
  EXPECT_EQ(messages().back(), "Error opening file");
  EXPECT_EQ(win().FilenameField->Text(), "Notes.mov");
  EXPECT_EQ(win().DurationField->Text(), "");
  EXPECT_EQ(win().FileCountField->Text(), "");
  EXPECT_TRUE(win().PBOpen->Enabled());
  EXPECT_FALSE(win().PBMake->Enabled());
}

TEST_F(IntakeTest, SoundWithoutPicturesIsRefusedByBothWaysIn) {
  const QString noPicture =
      QStringLiteral("This file has no picture. Quillmark (Video) splits movie files only.");
  makeClip(scratch / "Holiday.mov", 1.0);
  makeClip(scratch / "Song.mp4", 1.0, true, false);
  openViaDialog(scratch / "Holiday.mov");
  win().PBOpen->SetEnabled(true);

  // Chosen in the dialog: refused at once, and the earlier source goes too.
  openViaDialog(scratch / "Song.mp4");
  EXPECT_EQ(messages(), QStringList{noPicture});
  EXPECT_EQ(win().FilenameField->Text(), "");
  EXPECT_EQ(win().DurationField->Text(), "");
  EXPECT_FALSE(win().sourceMovie);
  EXPECT_FALSE(win().sourceFile);
  EXPECT_FALSE(win().PBMake->Enabled());
  EXPECT_FALSE(win().PBView->Enabled());

  // Dropped: the same words; its name stays, with nothing else.
  dropFiles({scratch / "Song.mp4"});
  EXPECT_EQ(messages().back(), noPicture);
  EXPECT_EQ(win().FilenameField->Text(), "Song.mp4");
  EXPECT_EQ(win().FileCountField->Text(), "");
  EXPECT_FALSE(win().sourceMovie);
  EXPECT_FALSE(win().PBMake->Enabled());
  EXPECT_TRUE(win().PBOpen->Enabled());
}

TEST_F(IntakeTest, ALaterStartWithAFileRefusedLeavesTheSourceLoaded) {
  makeClip(scratch / "Holiday.mov", 3.0);
  writeBytes(scratch / "Notes.mov", "Minutes of the meeting.\n");
  makeClip(scratch / "Song.mp4", 1.0, true, false);
  const struct {
    const char* file;
    QString message;
  } refused[] = {
      {"Notes.mov", "Sorry, there was an error opening the file. It may contain no media."},
      {"Song.mp4", "This file has no picture. Quillmark (Video) splits movie files only."},
  };
  app().takeLaterStart({(scratch / "Holiday.mov").string()});
  ASSERT_EQ(win().FilenameField->Text(), "Holiday.mov");
  const QStringList before = shownState();
  for (const auto& c : refused) {
    SCOPED_TRACE(c.file);
    const qsizetype shown = messages().size();
    app().takeLaterStart({(scratch / c.file).string()});
    EXPECT_EQ(messages().mid(shown), QStringList{c.message});
    EXPECT_EQ(shownState(), before);
    EXPECT_EQ(win().sourceFile.NativePath(), (scratch / "Holiday.mov").string());
    ASSERT_TRUE(win().sourceMovie);
    EXPECT_FALSE(win().PBOpen->Enabled());
  }
}

TEST_F(IntakeTest, ALaterStartDuringASplitOpensItsFileOnceTheSplitHasEnded) {
  makeClip(scratch / "Holiday.mov", 1.0);
  makeClip(scratch / "Second Take.mp4", 1.0);
  app().takeLaterStart({(scratch / "Holiday.mov").string()});
  platform::testing::clickLikeUser(*win().PBMake);
  ASSERT_TRUE(win().isSplitting());
  app().takeLaterStart({(scratch / "Second Take.mp4").string()});
  EXPECT_EQ(win().sourceFile.Name(), "Holiday.mov") << "the running split keeps its source";
  ASSERT_TRUE(platform::testing::pumpUntil(
      [this] { return win().sourceFile.Name() == "Second Take.mp4"; }, 120000));
  EXPECT_FALSE(win().isSplitting());
  EXPECT_EQ(win().FilenameField->Text(), "Second Take.mp4");
  EXPECT_TRUE(win().PBMake->Enabled());
}

TEST_F(IntakeTest, DropReplacesTheSource) {
  makeClip(scratch / "First.mov", 1.0);
  makeClip(scratch / "Second Take.mp4", 3.0);
  openViaDialog(scratch / "First.mov");
  dropFiles({scratch / "Second Take.mp4", scratch / "First.mov"});
  EXPECT_EQ(win().FilenameField->Text(), "Second Take.mp4");
  EXPECT_EQ(win().sourceBaseName, "Second Take");
  EXPECT_EQ(win().plannedParts, 2);
  EXPECT_EQ(win().sourceFile.Name(), "Second Take.mp4");
}

}  // namespace
}  // namespace video_test
