// Whatever stops a split, the window comes back usable and the split's
// temporary part movies are gone.
#include "PartChecks.h"
#include "WindowFixture.h"
#include "cutter/naming/OutputNames.h"
#include "platform/files/SpecialFolders.h"
#include "tests/cutter/support/ChangeSettings.h"
#include "tests/support/EnvironmentValue.h"
#include "tests/support/TmpfsMount.h"

#include <functional>

namespace cutter_test {

using cutter_test_support::changeSettings;

namespace {

struct Source {
  const char* name;
  SoundSpec spec;  // 44.1 kHz stereo 16-bit is copied; anything else converted
};

class SplitRecoveryTest : public WindowTest, public ::testing::WithParamInterface<Source> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    std::filesystem::create_directory(chosen());
    changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
      s.partLength = 1;
      s.folderChoice = cutter::FolderChoice::Selected;
      s.folderName = chosen().string();
    });
  }
  std::filesystem::path chosen() const { return scratch / "Chosen"; }

  std::vector<std::string> temporaryPartMovies() const {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(platform::TemporaryFolder().NativePath())) {
      if (entry.path().filename().string().rfind("Temp ", 0) == 0)
        names.push_back(entry.path().filename().string());
    }
    return names;
  }

  void splitActingAtPartTwo(const std::function<void()>& act);

  // The state a split leaves when it has ended: everything but Open usable.
  void expectUsable() {
    EXPECT_FALSE(win().isSplitting());
    for (platform::PushButton* button :
         {win().PBMake, win().PBClear, win().PBView, win().PBSettings, win().PBQuit})
      EXPECT_TRUE(button->Enabled()) << button->Caption().toStdString();
    EXPECT_TRUE(win().TypeMenu->Enabled());
    EXPECT_EQ(win().SplitProgressBar->Value(), 0);
    EXPECT_NE(win().SplitProgressBar->Maximum(), 0);  // no busy bar left spinning
    EXPECT_EQ(temporaryPartMovies(), std::vector<std::string>{});
  }
};

TEST_P(SplitRecoveryTest, SourceThatDisappearsMidSplit) {
  const std::filesystem::path source = scratch / "Take.wav";
  writeSound(source,
             {GetParam().spec.format, GetParam().spec.sampleRate, GetParam().spec.channels, 6});
  // The part 2 file is taken: its message holds the worker while the source goes.
  writeBytes(chosen() / "Take_02.AIFF", "keep");
  openViaDialog(source);
  dialogs.answerWith([&](const platform::DialogRequest&) {
    if (std::filesystem::exists(source)) std::filesystem::rename(source, scratch / "Moved.wav");
    return platform::DialogAnswer{};
  });
  makeAndWait();
  EXPECT_EQ(messages(),
            (QStringList{"Error on converting file: -48",
                         "The source \"Take.wav\" can no longer be read; it may have been moved, "
                         "renamed or deleted. The split has stopped."}));
  expectUsable();
  EXPECT_EQ(entriesOf(chosen()), (std::vector<std::string>{"Take_01.AIFF", "Take_02.AIFF"}));

  // Back in place, the same source splits again from the same window.
  std::filesystem::rename(scratch / "Moved.wav", source);
  std::filesystem::remove(chosen() / "Take_02.AIFF");
  std::filesystem::remove(chosen() / "Take_01.AIFF");
  makeAndWait();
  EXPECT_EQ(messages().back(), ".AIFF file split complete.");
  EXPECT_EQ(entriesOf(chosen()).size(), 6u);
  expectUsable();
}

TEST_P(SplitRecoveryTest, ASourceThatChangesMidSplitIsToldOnceUntilItIsOpenedAgain) {
  const std::filesystem::path source = scratch / "Take.wav";
  const QString changed = QStringLiteral(
      "The source \"Take.wav\" has changed since it was opened; it may have been replaced, "
      "shortened or rewritten during the split. The split has stopped.");
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"shortened", [&] { std::filesystem::resize_file(source, 4096); }},
      {"replaced",
       [&] {
         writeSound(scratch / "Other.wav", {GetParam().spec.format, GetParam().spec.sampleRate,
                                            GetParam().spec.channels, 6});
         std::filesystem::rename(scratch / "Other.wav", source);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qsizetype before = messages().size();
    splitActingAtPartTwo(c.change);
    EXPECT_EQ(messages().mid(before), (QStringList{"Error on converting file: -48", changed}));
    EXPECT_EQ(entriesOf(chosen()), (std::vector<std::string>{"Take_01.AIFF", "Take_02.AIFF"}));
    expectUsable();
    // The window still holds the file as it was: Make tells the same at once.
    makeAndWait();
    EXPECT_EQ(messages().mid(before + 2), QStringList{changed});
    EXPECT_EQ(entriesOf(chosen()), (std::vector<std::string>{"Take_01.AIFF", "Take_02.AIFF"}));
    expectUsable();
    std::filesystem::remove(chosen() / "Take_01.AIFF");
    std::filesystem::remove(chosen() / "Take_02.AIFF");
    win().clearSource();
  }
  // Opened again, the file as it is now splits.
  openViaDialog(source);
  makeAndWait();
  EXPECT_EQ(messages().back(), ".AIFF file split complete.");
  EXPECT_EQ(entriesOf(chosen()).size(), 6u);
}

// Splits six one-second parts into the chosen folder, whose part 2 name is
// taken: act runs while that part's message holds the split.
void SplitRecoveryTest::splitActingAtPartTwo(const std::function<void()>& act) {
  writeSound(scratch / "Take.wav",
             {GetParam().spec.format, GetParam().spec.sampleRate, GetParam().spec.channels, 6});
  writeBytes(chosen() / "Take_02.AIFF", "keep");
  openViaDialog(scratch / "Take.wav");
  dialogs.answerWith([&](const platform::DialogRequest& request) {
    if (request.text == "Error on converting file: -48") act();
    return platform::DialogAnswer{};
  });
  makeAndWait();
}

TEST_P(SplitRecoveryTest, AnOutputFolderThatGoesIsToldOnce) {
  const std::filesystem::path moved = scratch / "Moved";
  const QString gone = QStringLiteral(
                           "The output folder \"%1\" has been moved, renamed or deleted. The "
                           "split has stopped.")
                           .arg(QString::fromStdString(chosen().string()));
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> left;  // in Moved
  } cases[] = {
      {"moved",
       [&] { std::filesystem::rename(chosen(), moved); },
       {"Take_01.AIFF", "Take_02.AIFF"}},
      {"deleted", [&] { std::filesystem::remove_all(chosen()); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qsizetype before = messages().size();
    splitActingAtPartTwo(c.act);
    EXPECT_EQ(messages().mid(before), (QStringList{"Error on converting file: -48", gone}));
    EXPECT_EQ(entriesOf(moved), c.left);
    EXPECT_FALSE(std::filesystem::exists(chosen()));
    expectUsable();
    std::filesystem::remove_all(moved);
    std::filesystem::create_directory(chosen());
    win().clearSource();
  }
}

TEST_P(SplitRecoveryTest, AnOutputFolderThatBecomesReadOnlyIsToldOnce) {
  TmpfsMount disk(chosen(), 16 << 20);
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  splitActingAtPartTwo([&] { EXPECT_TRUE(disk.makeReadOnly()); });
  EXPECT_EQ(messages(),
            (QStringList{"Error on converting file: -48",
                         QStringLiteral("The output folder \"%1\" cannot be written to. The split "
                                        "has stopped.")
                             .arg(QString::fromStdString(chosen().string()))}));
  EXPECT_EQ(entriesOf(chosen()), (std::vector<std::string>{"Take_01.AIFF", "Take_02.AIFF"}));
  expectUsable();
}

TEST_P(SplitRecoveryTest, ATemporaryFolderThatGoesMidSplitIsToldOnceAndMadeAgainForTheNext) {
  const std::filesystem::path temporary = platform::TemporaryFolder().NativePath();
  splitActingAtPartTwo([&] { std::filesystem::remove_all(temporary); });
  if (GetParam().spec.sampleRate == 44100 && GetParam().spec.channels == 2) {
    // Parts copied as they are need no temporary movie.
    EXPECT_EQ(messages(),
              (QStringList{"Error on converting file: -48", ".AIFF file split complete."}));
    EXPECT_EQ(entriesOf(chosen()).size(), 6u);
  } else {
    EXPECT_EQ(messages(),
              (QStringList{"Error on converting file: -48",
                           QStringLiteral("The temporary folder \"%1\" has been moved, renamed "
                                          "or deleted. The split has stopped.")
                               .arg(QString::fromStdString(temporary.string()))}));
    EXPECT_EQ(entriesOf(chosen()), (std::vector<std::string>{"Take_01.AIFF", "Take_02.AIFF"}));
  }
  expectUsable();

  std::filesystem::remove_all(chosen());
  std::filesystem::create_directory(chosen());
  makeAndWait();
  EXPECT_EQ(messages().back(), ".AIFF file split complete.");
  EXPECT_EQ(entriesOf(chosen()).size(), 6u);
  EXPECT_TRUE(partHolds(chosen() / "Take_06.AIFF", 44100));
}

TEST_P(SplitRecoveryTest, WithATemporaryFolderThatCannotBeMadeThePartMoviesGoBesideTheParts) {
  writeSound(scratch / "Take.wav",
             {GetParam().spec.format, GetParam().spec.sampleRate, GetParam().spec.channels, 3});
  openViaDialog(scratch / "Take.wav");
  {
    // A TMPDIR that takes no folder, even from root.
    const test_support::EnvironmentValue unwritable("TMPDIR", "/proc");
    std::filesystem::remove_all(platform::TemporaryFolder().NativePath());
    ASSERT_FALSE(platform::TemporaryFolder().IsValid());
    makeAndWait();
  }
  EXPECT_EQ(messages(), QStringList{".AIFF file split complete."});
  // Their folder went with the split.
  EXPECT_EQ(entriesOf(chosen()),
            (std::vector<std::string>{"Take_01.AIFF", "Take_02.AIFF", "Take_03.AIFF"}));
  for (const char* part : {"Take_01.AIFF", "Take_02.AIFF", "Take_03.AIFF"})
    EXPECT_TRUE(partHolds(chosen() / part, 44100)) << part;
  expectUsable();
}

QString fullDiskMessage(const std::filesystem::path& folder) {
  return QStringLiteral(
             "The disk that holds the output folder \"%1\" is full. The split has stopped.")
      .arg(QString::fromStdString(folder.string()));
}

// Fills the file system holding folder until only about `left` bytes are free.
void fillAllBut(const std::filesystem::path& folder, std::uintmax_t left) {
  const std::uintmax_t free = std::filesystem::space(folder).available;
  writeBytes(folder / "Filler", std::string(free > left ? free - left : 0, 'f'));
}

TEST_P(SplitRecoveryTest, AFullDiskIsToldOnceAndThePartsWrittenStay) {
  // Room for one part of a second (172 KiB) and not for two.
  TmpfsMount disk(chosen(), 256 << 10);
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  writeSound(scratch / "Take.wav",
             {GetParam().spec.format, GetParam().spec.sampleRate, GetParam().spec.channels, 6});
  openViaDialog(scratch / "Take.wav");
  makeAndWait();
  EXPECT_EQ(messages(), QStringList{fullDiskMessage(chosen())});
  EXPECT_EQ(entriesOf(chosen()), std::vector<std::string>{"Take_01.AIFF"});
  EXPECT_TRUE(partHolds(chosen() / "Take_01.AIFF", 44100));
  expectUsable();
}

TEST_P(SplitRecoveryTest, AFolderTheSplitMadeGoesWhenTheDiskTookNoPart) {
  const std::filesystem::path disk = scratch / "Disk";
  TmpfsMount mount(disk, 1 << 20);
  if (!mount.mounted()) GTEST_SKIP() << mount.why();
  writeSound(disk / "Take.wav",
             {GetParam().spec.format, GetParam().spec.sampleRate, GetParam().spec.channels, 2});
  fillAllBut(disk, 64 << 10);
  changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
    s.folderChoice = cutter::FolderChoice::BesideSource;
  });
  openViaDialog(disk / "Take.wav");
  makeAndWait();
  EXPECT_EQ(messages(), QStringList{fullDiskMessage(disk / "Take_Split_1")});
  EXPECT_EQ(entriesOf(disk), (std::vector<std::string>{"Filler", "Take.wav"}));
  expectUsable();
}

TEST_P(SplitRecoveryTest, AChosenFolderThatTakesNoFilesIsToldBeforeAnythingStarts) {
  TmpfsMount disk(chosen(), 1 << 20);
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  ASSERT_TRUE(disk.makeReadOnly());
  writeSound(scratch / "Take.wav",
             {GetParam().spec.format, GetParam().spec.sampleRate, GetParam().spec.channels, 2});
  openViaDialog(scratch / "Take.wav");
  makeAndWait();
  EXPECT_EQ(messages(),
            QStringList{QStringLiteral("Your selected folder \"%1\" cannot be written to, please "
                                       "choose another folder in your settings.")
                            .arg(QString::fromStdString(chosen().string()))});
  expectUsable();
}

TEST_P(SplitRecoveryTest, PartNamesTooLongAreToldAndTheWindowRecovers) {
  const std::string longName(250, 'n');
  const std::filesystem::path source = scratch / (longName + ".wav");
  writeSound(source,
             {GetParam().spec.format, GetParam().spec.sampleRate, GetParam().spec.channels, 2});
  openViaDialog(source);
  // Named from the source, the part names cannot be made: told, not tried.
  makeAndWait();
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages().front().contains("is longer than a file name may be"));
  EXPECT_TRUE(entriesOf(chosen()).empty());
  expectUsable();

  // Numbered only, the split goes through whatever the source is called.
  changeSettings(app().settings(),
                 [&](cutter::SplitSettings& s) { s.fileNaming = cutter::FileNaming::NumbersOnly; });
  makeAndWait();
  EXPECT_EQ(messages().back(), ".AIFF file split complete.");
  EXPECT_EQ(entriesOf(chosen()), (std::vector<std::string>{"_01.AIFF", "_02.AIFF"}));
  EXPECT_TRUE(partHolds(chosen() / "_02.AIFF", 44100));
  expectUsable();
}

INSTANTIATE_TEST_SUITE_P(
    Roads, SplitRecoveryTest,
    ::testing::Values(Source{"Copied", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 1}},
                      Source{"Converted", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 1}}),
    [](const ::testing::TestParamInfo<Source>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cutter_test
