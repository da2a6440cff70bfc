// What keeps a video split from starting, or stops every part it has left,
// is told once, and the window comes back usable.
#include "WindowFixture.h"
#include "cutter/markerdata/MarkerString.h"
#include "platform/files/SpecialFolders.h"
#include "tests/cutter/support/ChangeSettings.h"
#include "tests/support/EnvironmentValue.h"
#include "tests/support/FileChanges.h"
#include "tests/support/TmpfsMount.h"

#include <fstream>
#include <functional>

namespace video_test {

using cutter_test_support::changeSettings;

namespace {

using test_support::TmpfsMount;

QString inQuotes(const char* text, const std::filesystem::path& path) {
  return QString::fromUtf8(text).arg(QString::fromStdString(path.string()));
}

// Fills the file system holding folder until only about `left` bytes are free.
void fillAllBut(const std::filesystem::path& folder, std::uintmax_t left) {
  const std::uintmax_t free = std::filesystem::space(folder).available;
  writeBytes(folder / "Filler", std::string(free > left ? free - left : 0, 'f'));
}

class SplitStopTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    std::filesystem::create_directory(chosen());
    changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
      s.folderChoice = cutter::FolderChoice::Selected;
      s.folderName = chosen().string();
    });
  }
  std::filesystem::path chosen() const { return scratch / "Chosen"; }

  // Splits a six-second clip into three parts in the chosen folder, whose
  // part 2 name is taken: act runs while that part's message holds the split.
  void splitActingAtPartTwo(const std::function<void()>& act) {
    makeClip(scratch / "Holiday.mov", 6.0);
    writeBytes(chosen() / "Holiday_02.mov", "an earlier part");
    openViaDialog(scratch / "Holiday.mov");
    ASSERT_EQ(win().plannedParts, 3);
    dialogs.answerWith([&](const platform::DialogRequest& request) {
      if (request.text == "Error on converting file: -48") act();
      return platform::DialogAnswer{};
    });
    makeAndWait();
  }

  // Nothing runs and everything but Open is usable again, once the progress
  // timer (when it runs) has ticked; no temporary part movie is left.
  void expectIdle() {
    EXPECT_FALSE(win().isSplitting());
    if (win().ExportProgressTimer.Mode() != platform::Timer::kModeOff)
      win().ExportProgressTimer.fireNow();
    EXPECT_EQ(win().ExportProgressTimer.Mode(), platform::Timer::kModeOff);
    for (platform::Control* control : std::initializer_list<platform::Control*>{
             win().PBMake, win().PBClear, win().PBView, win().PBQuit, win().PBSettings,
             win().PBAbout, win().TypeMenu, win().DimensionMenu}) {
      EXPECT_TRUE(control->Enabled()) << control->Name().toStdString();
    }
    for (const auto& name : entriesOf(platform::TemporaryFolder().NativePath()))
      EXPECT_NE(name.rfind("Temp Holiday_", 0), 0u) << name;
  }
};

TEST_F(SplitStopTest, ASourceThatGoesIsToldOnce) {
  splitActingAtPartTwo(
      [&] { std::filesystem::rename(scratch / "Holiday.mov", scratch / "Moved.mov"); });
  EXPECT_EQ(messages(),
            (QStringList{"Error on converting file: -48",
                         "The source \"Holiday.mov\" can no longer be read; it may have been "
                         "moved, renamed or deleted. The split has stopped."}));
  EXPECT_EQ(entriesOf(chosen()), (std::vector<std::string>{"Holiday_01.mov", "Holiday_02.mov"}));
  expectIdle();

  // Back in place, the same window splits it again.
  std::filesystem::rename(scratch / "Moved.mov", scratch / "Holiday.mov");
  std::filesystem::remove(chosen() / "Holiday_01.mov");
  std::filesystem::remove(chosen() / "Holiday_02.mov");
  makeAndWait();
  EXPECT_EQ(messages().back(), ".mov file split complete.");
  EXPECT_EQ(entriesOf(chosen()).size(), 3u);
}

TEST_F(SplitStopTest, ASourceThatChangesMidSplitIsToldOnceUntilItIsOpenedAgain) {
  const std::filesystem::path source = scratch / "Holiday.mov";
  const QString changed = QStringLiteral(
      "The source \"Holiday.mov\" has changed since it was opened; it may have been replaced, "
      "shortened or rewritten during the split. The split has stopped.");
  makeClip(scratch / "Another.mov", 6.0);
  for (const auto& change : test_support::halvedOrReplaced(source, scratch / "Another.mov")) {
    SCOPED_TRACE(change.what);
    const qsizetype before = messages().size();
    splitActingAtPartTwo(change.make);
    EXPECT_EQ(messages().mid(before), (QStringList{"Error on converting file: -48", changed}));
    EXPECT_EQ(entriesOf(chosen()), (std::vector<std::string>{"Holiday_01.mov", "Holiday_02.mov"}));
    expectIdle();
    // The window still holds the file as it was: Make tells the same at once.
    makeAndWait();
    EXPECT_EQ(messages().mid(before + 2), QStringList{changed});
    expectIdle();
    std::filesystem::remove(chosen() / "Holiday_01.mov");
    std::filesystem::remove(chosen() / "Holiday_02.mov");
    win().clearSource();
  }
  // Opened again, the file as it is now splits.
  openViaDialog(source);
  makeAndWait();
  EXPECT_EQ(messages().back(), ".mov file split complete.");
  EXPECT_EQ(entriesOf(chosen()).size(), 3u);
}

TEST_F(SplitStopTest, ATemporaryFolderThatGoesMidSplitIsToldOnceAndMadeAgainForTheNext) {
  const std::filesystem::path temporary = platform::TemporaryFolder().NativePath();
  splitActingAtPartTwo([&] { std::filesystem::remove_all(temporary); });
  EXPECT_EQ(messages(),
            (QStringList{"Error on converting file: -48",
                         inQuotes("The temporary folder \"%1\" has been moved, renamed or "
                                  "deleted. The split has stopped.",
                                  temporary)}));
  EXPECT_EQ(entriesOf(chosen()), (std::vector<std::string>{"Holiday_01.mov", "Holiday_02.mov"}));
  expectIdle();

  std::filesystem::remove_all(chosen());
  std::filesystem::create_directory(chosen());
  makeAndWait();
  EXPECT_EQ(messages().back(), ".mov file split complete.");
  EXPECT_EQ(entriesOf(chosen()).size(), 3u);
}

TEST_F(SplitStopTest, ATemporaryFolderOnAFullDiskSendsThePartMoviesBesideTheParts) {
  makeClip(scratch / "Holiday.mov", 4.0);
  openViaDialog(scratch / "Holiday.mov");
  const std::filesystem::path temporary = platform::TemporaryFolder().NativePath();
  TmpfsMount disk(temporary, 256 << 10);
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  {
    std::ofstream filler(temporary / "Filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  }
  makeAndWait();
  // As with a temporary folder that takes no files; their folder went with the split.
  EXPECT_EQ(messages(), QStringList{".mov file split complete."});
  EXPECT_EQ(entriesOf(chosen()), (std::vector<std::string>{"Holiday_01.mov", "Holiday_02.mov"}));
  EXPECT_EQ(readPart(chosen() / "Holiday_02.mov").frames, 50);
  expectIdle();
}

TEST_F(SplitStopTest, WithATemporaryFolderThatCannotBeMadeThePartMoviesGoBesideTheParts) {
  makeClip(scratch / "Holiday.mov", 4.0);
  openViaDialog(scratch / "Holiday.mov");
  {
    // A TMPDIR that takes no folder, even from root.
    const test_support::EnvironmentValue unwritable("TMPDIR", "/proc");
    std::filesystem::remove_all(platform::TemporaryFolder().NativePath());
    ASSERT_FALSE(platform::TemporaryFolder().IsValid());
    makeAndWait();
  }
  EXPECT_EQ(messages(), QStringList{".mov file split complete."});
  // Their folder went with the split.
  EXPECT_EQ(entriesOf(chosen()), (std::vector<std::string>{"Holiday_01.mov", "Holiday_02.mov"}));
  EXPECT_EQ(readPart(chosen() / "Holiday_02.mov").frames, 50);
  expectIdle();
}

TEST_F(SplitStopTest, AnOutputFolderThatGoesIsToldOnce) {
  const std::filesystem::path moved = scratch / "Moved";
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> left;  // in Moved
  } cases[] = {
      {"moved",
       [&] { std::filesystem::rename(chosen(), moved); },
       {"Holiday_01.mov", "Holiday_02.mov"}},
      {"deleted", [&] { std::filesystem::remove_all(chosen()); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qsizetype before = messages().size();
    splitActingAtPartTwo(c.act);
    EXPECT_EQ(messages().mid(before),
              (QStringList{"Error on converting file: -48",
                           inQuotes("The output folder \"%1\" has been moved, renamed or deleted. "
                                    "The split has stopped.",
                                    chosen())}));
    EXPECT_EQ(entriesOf(moved), c.left);
    expectIdle();
    std::filesystem::remove_all(moved);
    std::filesystem::create_directory(chosen());
    win().clearSource();
  }
}

TEST_F(SplitStopTest, AnOutputFolderThatBecomesReadOnlyIsToldOnce) {
  TmpfsMount disk(chosen(), 64 << 20);
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  splitActingAtPartTwo([&] { EXPECT_TRUE(disk.makeReadOnly()); });
  EXPECT_EQ(messages(),
            (QStringList{"Error on converting file: -48",
                         inQuotes("The output folder \"%1\" cannot be written to. The split has "
                                  "stopped.",
                                  chosen())}));
  EXPECT_EQ(entriesOf(chosen()), (std::vector<std::string>{"Holiday_01.mov", "Holiday_02.mov"}));
  expectIdle();
}

TEST_F(SplitStopTest, AFullDiskIsToldOnceAndTheFolderTheSplitMadeGoes) {
  const std::filesystem::path disk = scratch / "Disk";
  TmpfsMount mount(disk, 8 << 20);
  if (!mount.mounted()) GTEST_SKIP() << mount.why();
  makeClip(disk / "Holiday.mov", 3.0);
  fillAllBut(disk, 16 << 10);
  changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
    s.folderChoice = cutter::FolderChoice::BesideSource;
  });
  openViaDialog(disk / "Holiday.mov");
  makeAndWait();
  EXPECT_EQ(messages(), QStringList{inQuotes("The disk that holds the output folder \"%1\" is "
                                             "full. The split has stopped.",
                                             disk / "Holiday_Split_1")});
  EXPECT_EQ(entriesOf(disk), (std::vector<std::string>{"Filler", "Holiday.mov"}));
  expectIdle();
}

TEST_F(SplitStopTest, AChosenFolderThatTakesNoFilesIsToldBeforeAnythingStarts) {
  TmpfsMount disk(chosen(), 1 << 20);
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  ASSERT_TRUE(disk.makeReadOnly());
  makeClip(scratch / "Holiday.mov", 1.0);
  openViaDialog(scratch / "Holiday.mov");
  makeAndWait();
  EXPECT_EQ(messages(), QStringList{inQuotes("Your selected folder \"%1\" cannot be written to, "
                                             "please choose another folder in your settings.",
                                             chosen())});
  expectIdle();
}

TEST_F(SplitStopTest, MarkersPastTheSourcesEndAreRefusedBeforeAnythingStarts) {
  makeClip(scratch / "Holiday.mov", 3.0);
  changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
    s.folderChoice = cutter::FolderChoice::BesideSource;
    s.splitMode = cutter::SplitMode::ByMarkers;
  });
  struct Case {
    const char* markers;
    int count;
    const char* message;
  } cases[] = {
      {"1\t1000.00\t2000.00\t", 1,
       "Marker 1 starts at 1000.00, at or after the end of the source (%1), so it holds "
       "nothing to split. Please move or remove it in the marker editor."},
      {"1\t0000.50\t0001.00\t2\t0003.50\t0004.00\t3\t0010.00\t0011.00\t", 3,
       "2 markers start at or after the end of the source (%1), the first of them marker 2 "
       "at 0003.50, so they hold nothing to split. Please move or remove them in the marker "
       "editor."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markers);
    win().clearSource();
    app().setMarkersHandedOver(c.markers);
    app().setMarkerCountHandedOver(c.count);
    openViaDialog(scratch / "Holiday.mov");
    ASSERT_EQ(win().plannedParts, c.count);
    makeAndWait();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().back(), QString::fromUtf8(c.message).arg(QString::fromStdString(
                                     cutter::timeText(win().sourceMovie->Duration()))));
    EXPECT_EQ(entriesOf(scratch.path()), (std::vector<std::string>{"Chosen", "Holiday.mov"}));
    expectIdle();
  }
}

TEST_F(SplitStopTest, ASplitThatWroteNoPartSaysSo) {
  makeClip(scratch / "Holiday.mov", 3.0);
  writeBytes(chosen() / "Holiday_01.mov", "an earlier part");
  writeBytes(chosen() / "Holiday_02.mov", "an earlier part");
  openViaDialog(scratch / "Holiday.mov");
  makeAndWait();
  EXPECT_EQ(messages(),
            (QStringList{"Error on converting file: -48", "Error on converting file: -48",
                         "No part file was written."}));
  EXPECT_EQ(win().FileCountField->Text(), "0 files created.");
  expectIdle();
}

}  // namespace
}  // namespace video_test
