#include "WindowFixture.h"
#include "platform/testing/UserClick.h"
#include "tests/cutter/support/ChangeSettings.h"
#include "tests/support/RunProgram.h"

namespace cutter_test {

using cutter_test_support::changeSettings;
using platform::testing::clickLikeUser;
namespace {

using IntakeTest = WindowTest;

const SoundSpec kSecond{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 1};

TEST_F(IntakeTest, CancelledOpenLeavesTheSource) {
  // In a marker split without markers Open stays enabled after a load.
  changeSettings(app().settings(),
                 [&](cutter::SplitSettings& s) { s.splitMode = cutter::SplitMode::ByMarkers; });
  writeSound(scratch / "Lecture.wav", kSecond);
  openViaDialog(scratch / "Lecture.wav");
  dialogs.answerCancel();
  clickLikeUser(*win().PBOpen);
  EXPECT_EQ(win().sourceFile.NativePath(), (scratch / "Lecture.wav").string());
  EXPECT_NE(win().sourceMovie, nullptr);
  EXPECT_EQ(win().FilenameField->Text(), "Lecture.wav");
  EXPECT_EQ(win().FileCountField->Text(), "No Markers Set.");
  ASSERT_EQ(dialogs.requests().size(), 2u);
  EXPECT_EQ(dialogs.requests()[0].kind, platform::DialogKind::OpenFile);
  EXPECT_EQ(dialogs.requests()[0].fileTypes, "audio/aiff;audio/wav;audio/x-sd2");
}

TEST_F(IntakeTest, FailedOpenLeavesNoSourceBehind) {
  // In a marker split without markers Open stays enabled after a load.
  changeSettings(app().settings(),
                 [&](cutter::SplitSettings& s) { s.splitMode = cutter::SplitMode::ByMarkers; });
  writeSound(scratch / "Lecture.wav", kSecond);
  writeBytes(scratch / "broken.aif", "FORM");
  // 16-bit stereo with three bytes of samples: not one whole sound frame.
  writeBytes(scratch / "three bytes.wav",
             std::string("RIFF\x27\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0\x44\xac\0\0"
                         "\x10\xb1\x02\0\x04\0\x10\0data\x03\0\0\0\x11\x11\x11",
                         47));
  // Codecs whose packets vary in size, under a WAV header that names a
  // nominal block size: no count of blocks gives their length.
  for (const auto& [codec, name] :
       {std::pair{"libmp3lame", "mp3 inside.wav"}, std::pair{"aac", "aac inside.wav"},
        std::pair{"ac3", "ac3 inside.wav"}})
    ASSERT_EQ(test_support::runProgram({"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi",
                                        "-i", "sine=d=5.03", "-c:a", codec, "-f", "wav",
                                        (scratch / name).string()}),
              0);
  const std::vector<const char*> refused = {"broken.aif", "three bytes.wav", "mp3 inside.wav",
                                            "aac inside.wav", "ac3 inside.wav"};
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    openViaDialog(scratch / "Lecture.wav");
    ASSERT_TRUE(win().PBView->Enabled());
    openViaDialog(scratch / name);
    EXPECT_EQ(messages().back(), "Error opening file");
    EXPECT_EQ(win().FilenameField->Text(), name);
    EXPECT_EQ(win().sourceMovie, nullptr);
    EXPECT_FALSE(win().sourceFile);
    EXPECT_EQ(win().DurationField->Text(), "");
    EXPECT_EQ(win().FileCountField->Text(), "");
    EXPECT_FALSE(win().PBView->Enabled());
    EXPECT_FALSE(win().PBMake->Enabled());
  }
  EXPECT_EQ(messages(), QStringList(static_cast<qsizetype>(refused.size()), "Error opening file"));
}

TEST_F(IntakeTest, ALaterStartWithAFileThatDoesNotOpenLeavesTheWindowAsItWas) {
  writeSound(scratch / "Tone.wav", kSecond);
  writeBytes(scratch / "Song.mp3", "ID3 not a sound the cutter opens");
  for (const bool loaded : {true, false}) {
    SCOPED_TRACE(loaded ? "with Tone.wav loaded" : "with no source");
    if (loaded) app().takeLaterStart({(scratch / "Tone.wav").string()});
    ASSERT_EQ(win().FilenameField->Text(), loaded ? "Tone.wav" : "");
    const QStringList before = shownState();
    const qsizetype shown = messages().size();

    app().takeLaterStart({(scratch / "Song.mp3").string()});
    EXPECT_EQ(messages().mid(shown), QStringList{"Error opening file"});
    EXPECT_EQ(shownState(), before);
    ASSERT_EQ(static_cast<bool>(win().sourceFile), loaded);
    if (loaded) {
      EXPECT_EQ(win().sourceFile.NativePath(), (scratch / "Tone.wav").string());
    }
    EXPECT_EQ(win().sourceMovie != nullptr, loaded);
    EXPECT_EQ(win().PBOpen->Enabled(), !loaded);
    clickLikeUser(*win().PBClear);
  }
  // The source kept is the one Make splits.
  app().takeLaterStart({(scratch / "Tone.wav").string()});
  app().takeLaterStart({(scratch / "Song.mp3").string()});
  makeAndWait();
  EXPECT_TRUE(std::filesystem::is_regular_file(scratch / "Tone_Split_1" / "Tone_01.AIFF"));
}

TEST_F(IntakeTest, DropTakesTheFirstFileOfADragAndReplacesTheSource) {
  writeSound(scratch / "First.wav", kSecond);
  writeSound(scratch / "Second.aif", {SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 8000, 1, 2});
  writeSound(scratch / "Third.wav", kSecond);
  openViaDialog(scratch / "Third.wav");
  dropFiles({scratch / "Second.aif", scratch / "First.wav"});
  EXPECT_EQ(win().sourceFile.NativePath(), (scratch / "Second.aif").string());
  EXPECT_EQ(win().FilenameField->Text(), "Second.aif");
  EXPECT_EQ(win().DurationField->Text(), "2 seconds.");
  EXPECT_EQ(win().sourceBaseName, "Second");
  EXPECT_EQ(win().plannedParts, 1);
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(IntakeTest, DropOfAnUnregisteredTypeIsRefused) {
  writeSound(scratch / "Lecture.wav", kSecond);
  std::filesystem::copy_file(scratch / "Lecture.wav", scratch / "song.mp3");
  dropFiles({scratch / "song.mp3"});
  EXPECT_FALSE(win().sourceFile);
  EXPECT_EQ(win().FilenameField->Text(), "");
  EXPECT_EQ(scratch.entries(), (std::vector<std::string>{"Lecture.wav", "song.mp3"}));
}

// A Sound Designer II file that lost its extension opens once its copy is
// named ".sd2"; its resource fork ("._name") travels with the copy.
TEST_F(IntakeTest, ConversionCopiesBesideTheSourceAndNeverReplaces) {
  writeSound(scratch / "take1.sd2", {SF_FORMAT_SD2 | SF_FORMAT_PCM_16, 44100, 2, 1});
  std::filesystem::rename(scratch / "take1.sd2", scratch / "take1.cdda");
  std::filesystem::rename(scratch / "._take1.sd2", scratch / "._take1.cdda");

  dropFiles({scratch / "take1.cdda"});
  const std::filesystem::path converted = scratch / "Quillmark Converted";
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(win().sourceFile.NativePath(), (converted / "take1.cdda.sd2").string());
  EXPECT_EQ(win().FilenameField->Text(), "take1.cdda.sd2");
  EXPECT_EQ(win().sourceBaseName, "take1.cdda");
  EXPECT_EQ(win().FileCountField->Text(), "1 AIFF files required.");

  // A second drop of the same file makes a second copy beside the first.
  dropFiles({scratch / "take1.cdda"});
  EXPECT_EQ(win().sourceFile.NativePath(), (converted / "take1.cdda 2.sd2").string());
  EXPECT_EQ(entriesOf(converted),
            (std::vector<std::string>{"._take1.cdda 2.sd2", "._take1.cdda.sd2", "take1.cdda 2.sd2",
                                      "take1.cdda.sd2"}));
  EXPECT_EQ(scratch.entries(),
            (std::vector<std::string>{"._take1.cdda", "Quillmark Converted", "take1.cdda"}));
}

TEST_F(IntakeTest, FailedConversionClearsTheWindowAndKeepsTheCopy) {
  writeSound(scratch / "Lecture.wav", kSecond);
  writeBytes(scratch / "junk.aif", std::string(4000, 'x'));
  openViaDialog(scratch / "Lecture.wav");
  app().setMarkersHandedOver("1\t0\t1\t");
  dropFiles({scratch / "junk.aif"});
  EXPECT_EQ(messages(), QStringList{"Could not convert file!"});
  EXPECT_FALSE(win().sourceFile);
  EXPECT_EQ(win().sourceMovie, nullptr);
  EXPECT_TRUE(app().markersHandedOver().empty());
  EXPECT_TRUE(win().PBOpen->Enabled());
  EXPECT_FALSE(win().PBMake->Enabled());
  EXPECT_EQ(entriesOf(scratch / "Quillmark Converted"), std::vector<std::string>{"junk.aif"});
}

}  // namespace
}  // namespace cutter_test
