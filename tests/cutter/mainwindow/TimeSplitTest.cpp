#include "PartChecks.h"
#include "WindowFixture.h"
#include "platform/files/SpecialFolders.h"
#include "tests/cutter/support/ChangeSettings.h"
#include "tests/support/RunProgram.h"

#include <QSignalBlocker>

namespace cutter_test {

using cutter_test_support::changeSettings;

namespace {

using TimeSplitTest = WindowTest;

const SoundSpec kCd{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 12.5};

bool anyTemporaryPartMovies() {
  const std::filesystem::path temporary = platform::TemporaryFolder().NativePath();
  for (const auto& entry : std::filesystem::directory_iterator(temporary)) {
    if (entry.path().filename().string().rfind("Temp ", 0) == 0) return true;
  }
  return false;
}

TEST_F(TimeSplitTest, CutsEveryFiveSecondsSampleForSample) {
  struct Case {
    SoundSpec source;
    const char* file;
    int type;  // TypeMenu row
    const char* extension;
    bool sampleExact;
  } cases[] = {
      {kCd, "Lecture.wav", 0, ".AIFF", true},
      {kCd, "Lecture.wav", 1, ".WAV", true},
      {{SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 44100, 2, 12.5}, "Lecture.aiff", 0, ".AIFF", true},
      {{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 12.5}, "Lecture.wav", 1, ".WAV", false},
      {{SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 48000, 2, 12.5}, "Lecture.aif", 0, ".AIFF", false},
  };
  int folderNumber = 1;  // the folder counter lives as long as the window
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.source.sampleRate) + c.extension);
    ScratchFolder folder;
    writeSound(folder / c.file, c.source);
    win().clearSource();
    win().TypeMenu->SetListIndex(c.type);
    openViaDialog(folder / c.file);
    ASSERT_EQ(win().plannedParts, 3);
    makeAndWait();

    const std::filesystem::path out = folder / ("Lecture_Split_" + std::to_string(folderNumber++));
    const std::string ext = c.extension;
    EXPECT_EQ(entriesOf(out), (std::vector<std::string>{"Lecture_01" + ext, "Lecture_02" + ext,
                                                        "Lecture_03" + ext}));
    const std::int64_t from = c.sampleExact ? 0 : -1;
    EXPECT_TRUE(partHolds(out / ("Lecture_01" + ext), 220500, from));
    EXPECT_TRUE(partHolds(out / ("Lecture_02" + ext), 220500, c.sampleExact ? 220500 : -1));
    EXPECT_TRUE(partHolds(out / ("Lecture_03" + ext), 110250, c.sampleExact ? 441000 : -1));
    if (!c.sampleExact) {
      EXPECT_TRUE(partsJoinIntoWholeConversion(
          folder / c.file,
          {out / ("Lecture_01" + ext), out / ("Lecture_02" + ext), out / ("Lecture_03" + ext)}));
    }
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().back(), QString::fromStdString(ext + " file split complete."));
    EXPECT_EQ(win().FileCountField->Text(), "3 files created.");
    EXPECT_FALSE(anyTemporaryPartMovies());
  }
}

TEST_F(TimeSplitTest, CompressedSourcesSplitIntoExactParts) {
  // What telephone systems and older Macs write: opened, summarised, split
  // every five seconds into parts of exactly their length.
  struct Case {
    const char* codec;
    const char* file;
    const char* rate;
    const char* channels;
  } cases[] = {
      {"pcm_mulaw", "Voicemail.wav", "8000", "1"},
      {"adpcm_ima_qt", "Voicemail.aif", "44100", "2"},  // written as AIFF-C
  };
  int folderNumber = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ScratchFolder folder;
    const auto source = folder / c.file;
    ASSERT_EQ(runProgram({"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                          std::string("sine=frequency=300:duration=12:sample_rate=") + c.rate,
                          "-ac", c.channels, "-c:a", c.codec, source.string()}),
              0);
    win().clearSource();
    win().TypeMenu->SetListIndex(1);
    openViaDialog(source);
    ASSERT_EQ(win().plannedParts, 3);
    EXPECT_TRUE(win().DurationField->Text().startsWith("12"));
    makeAndWait();

    const std::filesystem::path out =
        folder / ("Voicemail_Split_" + std::to_string(folderNumber++));
    ASSERT_EQ(entriesOf(out), (std::vector<std::string>{"Voicemail_01.WAV", "Voicemail_02.WAV",
                                                        "Voicemail_03.WAV"}));
    EXPECT_TRUE(partHolds(out / "Voicemail_01.WAV", 220500));
    EXPECT_TRUE(partHolds(out / "Voicemail_02.WAV", 220500));
    // The last part runs to the end of the decoded source, whole blocks included.
    const auto movie = platform::EditableMovie::openEditable(source);
    ASSERT_NE(movie, nullptr);
    const auto rate = std::stoll(c.rate);
    const std::int64_t end = (movie->SoundTrack(1)->Frames() * 44100 + rate / 2) / rate;
    EXPECT_TRUE(partHolds(out / "Voicemail_03.WAV", end - 441000));
    EXPECT_EQ(messages().back(), ".WAV file split complete.");
  }
}

TEST_F(TimeSplitTest, APartLengthOfZeroInThePreferencesFileSplitsEveryMinute) {
  // The split takes the part length from the settings as the file gave
  // them, whether or not the window's summary has been refreshed since.
  writeSound(scratch / "Talk.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 130});
  openViaDialog(scratch / "Talk.wav");
  ASSERT_EQ(win().plannedParts, 26);  // by the fixture's 5 seconds
  writeBytes(app().prefsFilePath(), "\n\n\n/p\n\n\n0\n1\n1\n0\n0\n0\n");
  {
    const QSignalBlocker noRefresh(app().settings());
    app().loadSettings();
  }
  ASSERT_EQ(win().TimeSetField->Text(), "Every 5 Seconds.");  // no refresh ran
  EXPECT_EQ(app().settings().value().partLength, 60);
  makeAndWait();

  const std::filesystem::path out = scratch / "Talk_Split_1";
  EXPECT_EQ(entriesOf(out),
            (std::vector<std::string>{"Talk_01.AIFF", "Talk_02.AIFF", "Talk_03.AIFF"}));
  EXPECT_TRUE(partHolds(out / "Talk_01.AIFF", 60 * 44100));
  EXPECT_TRUE(partHolds(out / "Talk_02.AIFF", 60 * 44100));
  EXPECT_TRUE(partHolds(out / "Talk_03.AIFF", 10 * 44100));
}

TEST_F(TimeSplitTest, WindowDuringAndAfterTheSplit) {
  writeSound(scratch / "Lecture.wav", kCd);
  openViaDialog(scratch / "Lecture.wav");
  struct Seen {
    bool splitting, typeMenu, make, clear, view, quit, settings;
    int maximum, value;
  } seen{};
  // The end message shows while the split still owns the window.
  dialogs.answerWith([&](const platform::DialogRequest&) {
    seen = {win().isSplitting(),
            win().TypeMenu->Enabled(),
            win().PBMake->Enabled(),
            win().PBClear->Enabled(),
            win().PBView->Enabled(),
            win().PBQuit->Enabled(),
            win().PBSettings->Enabled(),
            win().SplitProgressBar->Maximum(),
            win().SplitProgressBar->Value()};
    return platform::DialogAnswer{};
  });
  makeAndWait();
  EXPECT_TRUE(seen.splitting);
  EXPECT_FALSE(seen.typeMenu);
  EXPECT_FALSE(seen.make || seen.clear || seen.view || seen.quit || seen.settings);
  EXPECT_EQ(seen.maximum, 3);
  EXPECT_EQ(seen.value, 3);

  EXPECT_TRUE(win().PBMake->Enabled());
  EXPECT_TRUE(win().PBMake->Default());
  EXPECT_TRUE(win().PBClear->Enabled() && win().PBView->Enabled() && win().PBQuit->Enabled() &&
              win().PBSettings->Enabled() && win().TypeMenu->Enabled());
  EXPECT_FALSE(win().PBOpen->Enabled());  // only Clear opens it again
  EXPECT_EQ(win().SplitProgressBar->Value(), 0);
  EXPECT_EQ(win().SplitProgressBar->Maximum(), 3);
  EXPECT_EQ(win().partExtension, ".AIFF");
  EXPECT_EQ(win().splitPrefix, "Lecture");
  EXPECT_EQ(win().splitFolder.NativePath(), (scratch / "Lecture_Split_1").string());
}

TEST_F(TimeSplitTest, PartCountEdges) {
  struct Case {
    double seconds;
    double length;
    std::vector<std::int64_t> frames;  // at 8 kHz, resampled to 44.1 kHz
  } cases[] = {
      {10, 5, {220500, 220500}},  // an exact multiple gives no extra part
      {3, 5, {132300}},           // shorter than one part: the whole source
      {12, 1, std::vector<std::int64_t>(12, 44100)},
  };
  int folderNumber = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    ScratchFolder folder;
    writeSound(folder / "Talk.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, c.seconds});
    win().clearSource();
    changeSettings(app().settings(), [&](cutter::SplitSettings& s) { s.partLength = c.length; });
    openViaDialog(folder / "Talk.wav");
    makeAndWait();
    const std::filesystem::path out = folder / ("Talk_Split_" + std::to_string(folderNumber++));
    const std::vector<std::string> names = entriesOf(out);
    ASSERT_EQ(names.size(), c.frames.size());
    for (size_t k = 1; k <= names.size(); ++k) {
      const std::string expected = (k < 10 ? "Talk_0" : "Talk_") + std::to_string(k) + ".AIFF";
      EXPECT_EQ(names[k - 1], expected);
      EXPECT_TRUE(partHolds(out / expected, c.frames[k - 1]));
    }
  }
}

TEST_F(TimeSplitTest, PrefixModes) {
  writeSound(scratch / "Talk.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 2});
  struct Case {
    int fileMode;
    const char* custom;
    int type;
    const char* firstPart;
  } cases[] = {
      {3, "", 1, "_01.WAV"},
      {2, "Track", 0, "Track_01.AIFF"},
      // A typed prefix stays a name inside the output folder.
      {2, "../../escape", 0, ".._.._escape_01.AIFF"},
  };
  int folderNumber = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstPart);
    changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
      s.fileNaming = cutter::SplitSettings::fileNamingOf(c.fileMode);
      s.filePrefix = c.custom;
    });
    win().clearSource();
    win().TypeMenu->SetListIndex(c.type);
    openViaDialog(scratch / "Talk.wav");
    makeAndWait();
    const std::filesystem::path out = scratch / ("Talk_Split_" + std::to_string(folderNumber++));
    EXPECT_EQ(entriesOf(out), std::vector<std::string>{c.firstPart});
  }
  EXPECT_EQ(scratch.entries(),
            (std::vector<std::string>{"Talk.wav", "Talk_Split_1", "Talk_Split_2", "Talk_Split_3"}));
  EXPECT_FALSE(anyTemporaryPartMovies());
}

}  // namespace
}  // namespace cutter_test
