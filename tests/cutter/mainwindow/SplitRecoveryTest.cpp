// Whatever stops a split, the window comes back usable and the split's
// temporary part movies are gone.
#include "PartChecks.h"
#include "WindowFixture.h"
#include "cutter/naming/OutputNames.h"
#include "platform/files/SpecialFolders.h"

namespace cutter_test {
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
    app().settings().setPartLength(1);
    app().settings().setFolderChoice(cutter::FolderChoice::Selected);
    app().settings().setFolderName(chosen().string());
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
  EXPECT_EQ(messages(), (QStringList{"Error on converting file: -48",
                                     "Sorry, a Nil object exception occurred."}));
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
  app().settings().setFileNaming(cutter::FileNaming::NumbersOnly);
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
