// Splits on the real video main window: parts, names, lengths, progress and
// the messages at the end.
#include "VideoMovieWinFixture.h"
#include "WindowFixture.h"
#include "cutter/naming/OutputNames.h"
#include "platform/files/SpecialFolders.h"
#include "platform/testing/UserClick.h"
#include "tests/cutter/support/ChangeSettings.h"

#include <cmath>

namespace video_test {

using cutter_test_support::changeSettings;
using platform::testing::clickLikeUser;
namespace {

using SplitTest = WindowTest;

constexpr double kFrame = 1.0 / 25;

bool anyTemporaryPartMovies() {
  for (const auto& name : entriesOf(platform::TemporaryFolder().NativePath()))
    if (name.rfind("Temp ", 0) == 0) return true;
  return false;
}

TEST_F(SplitTest, TimeSplitForEveryExportType) {
  makeClip(scratch / "Holiday.mov", 5.0);
  struct Case {
    int type;  // TypeMenu row
    int size;  // DimensionMenu row
    const char* extension;
    const char* videoCodec;
    int width, height;
  } cases[] = {
      {0, 3, ".mov", "h264", 320, 240},
      {1, 4, ".mp4", "h264", 160, 120},
      {2, 0, ".m4v", "h264", 320, 240},
      {3, 4, ".dv", "dvvideo", 720, 576},  // DV frames have one size
  };
  int folderNumber = 1;  // the folder counter lives as long as the window
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    win().clearSource();
    win().TypeMenu->SetListIndex(c.type);
    win().DimensionMenu->SetListIndex(c.size);
    openViaDialog(scratch / "Holiday.mov");
    ASSERT_EQ(win().plannedParts, 3);
    const double duration = win().sourceMovie->Duration();
    makeAndWait();

    const auto out = scratch / ("Holiday_Split_" + std::to_string(folderNumber++));
    const std::string ext = c.extension;
    ASSERT_EQ(entriesOf(out), (std::vector<std::string>{"Holiday_01" + ext, "Holiday_02" + ext,
                                                        "Holiday_03" + ext}));
    const double lengths[] = {2, 2, duration - 4};
    for (int part = 0; part < 3; ++part) {
      SCOPED_TRACE(part + 1);
      const PartFacts facts = readPart(out / ("Holiday_0" + std::to_string(part + 1) + ext));
      ASSERT_TRUE(facts.opened);
      EXPECT_EQ(facts.videoCodec, c.videoCodec);
      EXPECT_EQ(facts.width, c.width);
      EXPECT_EQ(facts.height, c.height);
      EXPECT_NEAR(facts.pictureSeconds(), lengths[part], kFrame);
      EXPECT_NEAR(facts.soundSeconds, lengths[part], kFrame);
    }
    EXPECT_EQ(messages().back(), QString::fromStdString(ext + " file split complete."));
    EXPECT_EQ(win().FileCountField->Text(), "3 files created.");
    EXPECT_FALSE(anyTemporaryPartMovies());
    EXPECT_EQ(win().nextFolderNumber, folderNumber);
  }
}

TEST_F(SplitTest, ProgressRunsToTheLastPartAndTheWindowComesBack) {
  makeClip(scratch / "Holiday.mov", 3.0);
  openViaDialog(scratch / "Holiday.mov");
  ASSERT_EQ(win().plannedParts, 2);
  struct Seen {
    int maximum, progress;
    bool done, make, clear, view, quit, settings, about, types, sizes;
  } seen{};
  // The end message shows while the split still owns the window.
  dialogs.answerWith([&](const platform::DialogRequest&) {
    win().ExportProgressTimer.fireNow();
    seen = {
        win().SplitProgressBar->Maximum(), win().exportProgress,          win().splitEnded,
        win().PBMake->Enabled(),           win().PBClear->Enabled(),      win().PBView->Enabled(),
        win().PBQuit->Enabled(),           win().PBSettings->Enabled(),   win().PBAbout->Enabled(),
        win().TypeMenu->Enabled(),         win().DimensionMenu->Enabled()};
    return platform::DialogAnswer{};
  });
  makeAndWait();
  EXPECT_EQ(seen.maximum, 200);
  EXPECT_EQ(seen.progress, 200);
  EXPECT_FALSE(seen.done);
  EXPECT_FALSE(seen.make || seen.clear || seen.view || seen.quit || seen.settings || seen.about ||
               seen.types || seen.sizes);

  EXPECT_TRUE(win().splitEnded);
  EXPECT_EQ(win().ExportProgressTimer.Mode(), platform::Timer::kModeMultiple);
  win().ExportProgressTimer.fireNow();  // the tick after the end stops, the bar left at rest
  EXPECT_EQ(win().ExportProgressTimer.Mode(), platform::Timer::kModeOff);
  EXPECT_EQ(win().SplitProgressBar->Value(), 0);
  for (platform::Control* control : std::initializer_list<platform::Control*>{
           win().PBMake, win().PBClear, win().PBView, win().PBQuit, win().PBSettings, win().PBAbout,
           win().TypeMenu, win().DimensionMenu}) {
    EXPECT_TRUE(control->Enabled()) << control->Name().toStdString();
  }

  // A second split of the same source cuts the same parts from 0 again.
  makeAndWait();
  EXPECT_EQ(entriesOf(scratch / "Holiday_Split_2"),
            (std::vector<std::string>{"Holiday_01.mov", "Holiday_02.mov"}));
}

TEST_F(SplitTest, MarkerSplitMakesOnePartPerMarkerInTheirOrder) {
  makeClip(scratch / "Talk.mp4", 5.0);
  changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
    s.splitMode = cutter::SplitMode::ByMarkers;
    s.fileNaming = cutter::FileNaming::NumbersOnly;
  });
  app().setMarkersHandedOver("1\t0003.00\t0004.50\t2\t0000.50\t0001.00\t");
  app().setMarkerCountHandedOver(2);
  win().TypeMenu->SetListIndex(1);
  openViaDialog(scratch / "Talk.mp4");
  ASSERT_EQ(win().plannedParts, 2);
  makeAndWait();

  const auto out = scratch / "Talk_Split_1";
  ASSERT_EQ(entriesOf(out), (std::vector<std::string>{"01.mp4", "02.mp4"}));
  EXPECT_NEAR(readPart(out / "01.mp4").pictureSeconds(), 1.5, kFrame);
  EXPECT_NEAR(readPart(out / "02.mp4").pictureSeconds(), 0.5, kFrame);
  EXPECT_NEAR(readPart(out / "02.mp4").soundSeconds, 0.5, kFrame);
  EXPECT_EQ(messages().back(), ".mp4 file split complete.");
  EXPECT_EQ(win().FileCountField->Text(), "2 files created.");
}

TEST_F(SplitTest, AnExistingPartIsAnErrorAndStaysUntouched) {
  makeClip(scratch / "Holiday.mov", 3.0);
  const auto chosen = scratch / "Chosen";
  std::filesystem::create_directory(chosen);
  writeBytes(chosen / "Holiday_02.mov", "an earlier part");
  changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
    s.folderChoice = cutter::FolderChoice::Selected;
    s.folderName = chosen.string();
  });
  openViaDialog(scratch / "Holiday.mov");
  // While part 2's failure is told, the bar shows the one part done.
  int shown = -1;
  dialogs.answerWith([&](const platform::DialogRequest& request) {
    if (request.text.startsWith("Error on converting")) {
      win().ExportProgressTimer.fireNow();
      shown = win().SplitProgressBar->Value();
    }
    return platform::DialogAnswer{};
  });
  makeAndWait();

  EXPECT_EQ(shown, 100);
  EXPECT_EQ(messages(),
            (QStringList{"Error on converting file: -48",
                         "Error! The number of files created is not correct. You may wish to "
                         "delete them and try again?"}));
  EXPECT_EQ(readBytes(chosen / "Holiday_02.mov"), "an earlier part");
  EXPECT_EQ(entriesOf(chosen), (std::vector<std::string>{"Holiday_01.mov", "Holiday_02.mov"}));
  EXPECT_EQ(win().FileCountField->Text(), "1 files created.");
  EXPECT_TRUE(win().PBMake->Enabled());
}

using EditorSplitTest = EditorTest;

TEST_F(EditorSplitTest, TheEditorsBarShowsThePartsDone) {
  const auto chosen = scratch / "Chosen";
  std::filesystem::create_directory(chosen);
  writeBytes(chosen / "Clip_02.mov", "an earlier part");
  changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
    s.folderChoice = cutter::FolderChoice::Selected;
    s.folderName = chosen.string();
  });
  openEditor(1);
  cutter::video::MovieWin& e = editor();
  for (const double at : {0.5, 1.5, 2.5}) {
    moveTo(at);
    clickLikeUser(*e.PBMarkerIn);
  }
  moveTo(3.5);
  clickLikeUser(*e.PBEnd);
  // While part 2's failure is told, part 1 is the one part done.
  int shown = -1;
  dialogs.answerWith([&](const platform::DialogRequest& request) {
    if (request.text.startsWith("Error on converting")) {
      e.RefreshTimer.fireNow();
      shown = e.SplitProgressBar->Value();
    }
    return platform::DialogAnswer{};
  });
  clickLikeUser(*e.PBMakeFromEditor);
  ASSERT_TRUE(platform::testing::pumpUntil([this] { return !win().isSplitting(); }, 60000));
  EXPECT_EQ(shown, 100);
  e.RefreshTimer.fireNow();
  EXPECT_EQ(e.SplitProgressBar->Value(), 0);
}

TEST_F(SplitTest, AStoppedSplitRemovesItsFolderOnlyWhenEmpty) {
  makeClip(scratch / "Holiday.mov", 3.0);
  openViaDialog(scratch / "Holiday.mov");
  // Stopped as closing the window stops it, while the worker waits on the
  // message that part k's movie could not be made (a folder holds its name,
  // which the cleanup after each part leaves alone).
  dialogs.answerWith([&](const platform::DialogRequest& request) {
    if (request.text == "Error creating movie container.") win().stopSplit();
    return platform::DialogAnswer{};
  });
  struct Case {
    int stoppedAt;
    std::vector<std::string> left;
  } cases[] = {{1, {}}, {2, {"Holiday_01.mov"}}};
  int folderNumber = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stoppedAt);
    const auto taken = std::filesystem::path(platform::TemporaryFolder().NativePath()) /
                       cutter::TempMovieName("Holiday_", c.stoppedAt);
    std::filesystem::create_directory(taken);
    writeBytes(taken / "held", "not a movie");
    clickLikeUser(*win().PBMake);
    ASSERT_TRUE(platform::testing::pumpUntil([this] { return !win().isSplitting(); }, 60000));
    std::filesystem::remove_all(taken);
    const auto out = scratch / ("Holiday_Split_" + std::to_string(folderNumber++));
    if (c.left.empty()) {
      EXPECT_FALSE(std::filesystem::exists(out));
    } else {
      EXPECT_EQ(entriesOf(out), c.left);
    }
    EXPECT_TRUE(win().PBMake->Enabled());
  }
}

TEST_F(SplitTest, NamesFromTheSettingsStayInsideTheOutputFolder) {
  makeClip(scratch / "Holiday.mov", 1.0);
  changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
    s.fileNaming = cutter::FileNaming::CustomPrefix;
    s.filePrefix = "../Out";
    s.folderChoice = cutter::FolderChoice::CustomName;
    s.folderName = "Clips/../x";
  });
  openViaDialog(scratch / "Holiday.mov");
  makeAndWait();
  EXPECT_EQ(entriesOf(scratch.path()), (std::vector<std::string>{"Clips_.._x_1", "Holiday.mov"}));
  EXPECT_EQ(entriesOf(scratch / "Clips_.._x_1"), std::vector<std::string>{".._Out_01.mov"});

  // A folder name that is a step up is refused before anything is made.
  changeSettings(app().settings(), [&](cutter::SplitSettings& s) { s.folderName = ".."; });
  clickLikeUser(*win().PBMake);
  EXPECT_EQ(messages().back(),
            "The name \"..\" cannot be used for files or folders, please change it in your "
            "settings.");
  EXPECT_EQ(entriesOf(scratch.path()), (std::vector<std::string>{"Clips_.._x_1", "Holiday.mov"}));
}

TEST_F(SplitTest, MakeStartsNothingWithoutItsFolder) {
  makeClip(scratch / "Holiday.mov", 1.0);
  openViaDialog(scratch / "Holiday.mov");
  changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
    s.folderChoice = cutter::FolderChoice::Selected;
    s.folderName = (scratch / "gone").string();
  });
  clickLikeUser(*win().PBMake);
  EXPECT_EQ(messages().back(),
            "Your selected folder has been moved, changed or deleted, you need to update your "
            "settings.");

  // The window is idle again at once, and nothing was made.
  EXPECT_FALSE(win().isSplitting());
  EXPECT_EQ(win().ExportProgressTimer.Mode(), platform::Timer::kModeOff);
  EXPECT_EQ(win().SplitProgressBar->Maximum(), 100);
  EXPECT_TRUE(win().PBMake->Enabled());
  EXPECT_EQ(entriesOf(scratch.path()), (std::vector<std::string>{"Holiday.mov"}));
}

}  // namespace
}  // namespace video_test
