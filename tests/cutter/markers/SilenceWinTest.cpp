#include "EditorFixture.h"

#include "cutter/markers/SilenceWin.h"
#include "platform/testing/UserClick.h"
#include "tests/support/ToneFiles.h"

#include <QPointer>

namespace markers_test {

using platform::testing::clickLikeUser;
namespace {

using cutter::SilenceIndicator;
using cutter::SilenceWin;

double cellValue(const platform::ListBox& list, int row, int column) {
  return cutter::timeValue(list.Cell(row, column).toStdString());
}

// The silence finder over an album of three tracks: sound 0-2 s, silence
// 2-5 s, sound 5-8 s, silence 8-11 s, sound 11-12 s. Its player runs on a
// clock the test steps, 10 ms a tick, so nothing waits for real time.
class SilenceWinTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    writeTones(scratch / "Album.wav", 22050, 1,
               {ToneStretch{2.0}, ToneStretch{3.0, 0}, ToneStretch{3.0}, ToneStretch{3.0, 0},
                ToneStretch{1.0}});
    openSourceFile(scratch / "Album.wav");
    editor = &openEditor();
  }

  SilenceWin& openFinder() {
    clickLikeUser(*editor->PBDetectSilence);
    EXPECT_TRUE(SilenceWin::exists());
    finder = &SilenceWin::instance();
    finder->SoundPlayer->player().SetClock([this] { return clock; });
    return *finder;
  }

  // Ticks the detection until the movie reaches `seconds` or ends.
  void playTo(double seconds) {
    for (int tick = 0; tick < 10000 && finder->PBStop->Enabled() &&
                       finder->SoundPlayer->Position() < seconds - 1e-9;
         ++tick) {
      clock += 0.01;
      finder->MeterTimer.fireNow();
    }
  }
  void playToTheEnd() { playTo(1e9); }

  cutter::MovieWin* editor = nullptr;
  SilenceWin* finder = nullptr;
  double clock = 1000.0;
};

TEST_F(SilenceWinTest, OpensOverTheMainWindowReadyToDetect) {
  SilenceWin& w = openFinder();
  EXPECT_EQ(w.Title(), "Album.wav");
  EXPECT_EQ(w.parentWidget(), &win());
  EXPECT_EQ(w.Left(), win().Left() + 25);
  EXPECT_EQ(w.Top(), win().Top() + 20);
  EXPECT_TRUE(w.PBStart->Enabled());
  EXPECT_FALSE(w.PBStop->Enabled());
  EXPECT_FALSE(w.PBClear->Enabled());
  EXPECT_TRUE(w.PBClose->Enabled());
  EXPECT_EQ(w.endpointCorrection, 1.0);
  EXPECT_EQ(w.EndpointMenu->Text(), "1.0");
  EXPECT_EQ(w.silenceSeconds, 2);
  EXPECT_EQ(w.sensitivity, 0);
  EXPECT_EQ(w.playRate, 1.0);
  EXPECT_EQ(w.PositionSlider->Maximum(), 12);
  EXPECT_EQ(w.DetectionProgress->Maximum(), 11);
  EXPECT_EQ(w.SilenceLight->FillColor(), QColor(255, 5, 0));
  EXPECT_TRUE(messages().isEmpty());

  w.SetLeft(w.Left() + 50);  // snaps back
  EXPECT_EQ(w.Left(), win().Left() + 25);
}

TEST_F(SilenceWinTest, TheListGrowsWithTheWindow) {
  SilenceWin& w = openFinder();
  const int listHeight = w.SilenceList->Height();
  w.SetHeight(w.Height() + 100);
  EXPECT_EQ(w.SilenceList->Height(), listHeight + 100);
  EXPECT_EQ(w.PBClose->Top(), w.Height() - 30);
  EXPECT_EQ(w.PBStart->Top(), w.Height() - 30);
  EXPECT_EQ(w.Width(), 350);
}

TEST_F(SilenceWinTest, RatesAboveOneMute) {
  SilenceWin& w = openFinder();
  w.RateSlider->SetValue(2);
  EXPECT_TRUE(w.MuteBox->Value());
  EXPECT_EQ(w.SoundPlayer->Volume(), 0);
  EXPECT_EQ(w.RateText->Text(), "2");
  w.RateSlider->SetValue(1);
  EXPECT_FALSE(w.MuteBox->Value());
  EXPECT_EQ(w.SoundPlayer->Volume(), 256);
  w.MuteBox->SetValue(true);  // by hand at rate 1: stays
  EXPECT_EQ(w.SoundPlayer->Volume(), 0);
  EXPECT_TRUE(w.MuteBox->Value());
}

TEST_F(SilenceWinTest, ListsEachSilenceThatFollowsSound) {
  SilenceWin& w = openFinder();
  clickLikeUser(*w.PBStart);
  EXPECT_TRUE(w.PBStop->Enabled());
  for (platform::Control* control : std::initializer_list<platform::Control*>{
           w.PBStart, w.PBClose, w.PositionSlider, w.SensitivitySlider, w.SilenceLengthSlider,
           w.RateSlider, w.EndpointMenu})
    EXPECT_FALSE(control->Enabled()) << control->Name().toStdString();

  playTo(3.5);
  EXPECT_EQ(w.indicator(), SilenceIndicator::Silence);
  EXPECT_EQ(w.SilenceLight->FillColor(), QColor(0, 255, 0));
  EXPECT_EQ(w.PositionText->Text(), "0003.50");
  EXPECT_EQ(w.PositionSlider->Value(), 3);
  EXPECT_EQ(w.DetectionProgress->Value(), 3);
  EXPECT_EQ(w.SilenceList->ListCount(), 0);

  playToTheEnd();
  ASSERT_EQ(w.SilenceList->ListCount(), 2);
  const double expected[2][2] = {{2, 5}, {8, 11}};
  for (int row = 0; row < 2; ++row) {
    EXPECT_NEAR(cellValue(*w.SilenceList, row, 0), expected[row][0], 0.05) << row;
    EXPECT_NEAR(cellValue(*w.SilenceList, row, 1), expected[row][1], 0.05) << row;
    EXPECT_NEAR(cellValue(*w.SilenceList, row, 2), 3.0, 0.05) << row;
  }
  // The end of the movie stops the detection and rewinds.
  EXPECT_EQ(w.SoundPlayer->Rate(), 0);
  EXPECT_EQ(w.SoundPlayer->Position(), 0);
  EXPECT_EQ(w.MeterTimer.Mode(), platform::Timer::kModeOff);
  EXPECT_EQ(w.DetectionProgress->Value(), 12);
  EXPECT_FALSE(w.PBStop->Enabled());
  for (platform::Control* control : std::initializer_list<platform::Control*>{
           w.PBStart, w.PBClear, w.PBClose, w.PositionSlider, w.SensitivitySlider,
           w.SilenceLengthSlider, w.RateSlider, w.EndpointMenu})
    EXPECT_TRUE(control->Enabled()) << control->Name().toStdString();
}

TEST_F(SilenceWinTest, StopKeepsTheListAndStartGoesOnFromThere) {
  SilenceWin& w = openFinder();
  clickLikeUser(*w.PBStart);
  playTo(6);
  ASSERT_EQ(w.SilenceList->ListCount(), 1);
  clickLikeUser(*w.PBStop);
  EXPECT_FALSE(w.PBStop->Enabled());
  EXPECT_TRUE(w.PBStart->Enabled());
  EXPECT_TRUE(w.PBClose->Enabled());
  EXPECT_NEAR(w.SoundPlayer->Position(), 6, 1e-6);

  clickLikeUser(*w.PBStart);
  playToTheEnd();
  EXPECT_EQ(w.SilenceList->ListCount(), 2);
  EXPECT_NEAR(cellValue(*w.SilenceList, 1, 0), 8, 0.05);
}

TEST_F(SilenceWinTest, StopAndStartInPlaceKeepTheSilenceUnderWay) {
  SilenceWin& w = openFinder();
  clickLikeUser(*w.PBStart);
  playTo(3);  // inside the silence from 2 s
  for (int pause = 0; pause < 2; ++pause) {
    clock += 0.005;  // Stop comes between two detection steps
    clickLikeUser(*w.PBStop);
    clickLikeUser(*w.PBStart);
    EXPECT_EQ(w.indicator(), SilenceIndicator::Silence);
    EXPECT_EQ(w.SilenceLight->FillColor(), QColor(0, 255, 0));
  }
  playToTheEnd();
  ASSERT_EQ(w.SilenceList->ListCount(), 2);
  EXPECT_NEAR(cellValue(*w.SilenceList, 0, 0), 2, 0.05);
  EXPECT_NEAR(cellValue(*w.SilenceList, 0, 1), 5, 0.05);
}

TEST_F(SilenceWinTest, StopClearAndStartForgetTheSilenceBeforeASeek) {
  SilenceWin& w = openFinder();
  for (const bool clear : {false, true}) {
    SCOPED_TRACE(clear ? "Clear" : "Stop");
    clickLikeUser(*w.PBStart);
    playTo(3);  // inside the silence from 2 s
    EXPECT_EQ(w.indicator(), SilenceIndicator::Silence);
    clickLikeUser(*w.PBStop);
    EXPECT_EQ(w.SilenceLight->FillColor(), QColor(255, 5, 0));
    if (clear) clickLikeUser(*w.PBClear);
    // On into the silence after the sound at 5-8 s: no silence spans that sound.
    w.PositionSlider->SetValue(9);
    clickLikeUser(*w.PBStart);
    playToTheEnd();
    EXPECT_EQ(w.SilenceList->ListCount(), 0);
    w.PositionSlider->SetValue(0);
  }
}

TEST_F(SilenceWinTest, ThePlayerStoppingAtTheEndEndsTheDetection) {
  SilenceWin& w = openFinder();
  clickLikeUser(*w.PBStart);
  clock += 60;            // past the end before the next detection step
  w.PollTimer.fireNow();  // the player's poll finds the end and stops
  EXPECT_EQ(w.SoundPlayer->Rate(), 0);
  EXPECT_EQ(w.SoundPlayer->Position(), 0);
  EXPECT_EQ(w.DetectionProgress->Value(), 12);
  EXPECT_TRUE(w.PBStart->Enabled());
  EXPECT_EQ(w.MeterTimer.Mode(), platform::Timer::kModeOff);
}

TEST_F(SilenceWinTest, ThePositionSliderSeeksOnlyWhileStopped) {
  SilenceWin& w = openFinder();
  w.PositionSlider->SetValue(4);
  EXPECT_EQ(w.SoundPlayer->Position(), 4);
  clickLikeUser(*w.PBStart);
  w.PositionSlider->SetValue(9);
  EXPECT_EQ(w.SoundPlayer->Position(), 4);
}

TEST_F(SilenceWinTest, ClearEmptiesTheListAndRewinds) {
  SilenceWin& w = openFinder();
  clickLikeUser(*w.PBStart);
  playTo(6);
  clickLikeUser(*w.PBStop);
  clickLikeUser(*w.PBClear);
  EXPECT_EQ(w.SilenceList->ListCount(), 0);
  EXPECT_EQ(w.SoundPlayer->Position(), 0);
  EXPECT_EQ(w.DetectionProgress->Value(), 0);
  EXPECT_TRUE(w.PBStart->Enabled());
}

TEST_F(SilenceWinTest, CloseTurnsTheSilencesIntoMarkers) {
  SilenceWin& w = openFinder();
  clickLikeUser(*w.PBStart);
  playToTheEnd();
  ASSERT_EQ(w.SilenceList->ListCount(), 2);
  const double end1 = cellValue(*w.SilenceList, 0, 1);
  const double end2 = cellValue(*w.SilenceList, 1, 1);
  w.EndpointMenu->SetListIndex(5);  // "0.5"
  EXPECT_EQ(w.endpointCorrection, 0.5);
  w.MuteBox->SetValue(true);
  const auto movie = w.detectionMovie;
  QPointer<SilenceWin> closing(&w);

  clickLikeUser(*w.PBClose);
  EXPECT_FALSE(SilenceWin::exists());
  ASSERT_FALSE(closing.isNull());
  EXPECT_FALSE(closing->MuteBox->Value());
  EXPECT_EQ(closing->SoundPlayer->Volume(), 256);

  ASSERT_TRUE(cutter::MovieWin::exists());
  cutter::MovieWin& markers = cutter::MovieWin::instance();
  const std::string cut1 = cutter::timeText(end1 - 0.5);
  const std::string cut2 = cutter::timeText(end2 - 0.5);
  EXPECT_EQ(
      listRows(markers),
      (std::vector<MarkerRow>{{"1", "0000.00", cut1}, {"2", cut1, cut2}, {"3", cut2, "0012.00"}}));
  EXPECT_EQ(markers.Title(), "Album.wav");
  EXPECT_EQ(markers.previewMovie, movie);
  EXPECT_EQ(markers.PreviewPlayer->Movie(), movie);
  EXPECT_EQ(markers.moviePosition(), 0);
  EXPECT_FALSE(markers.setUnchangedSinceLoad);
  EXPECT_TRUE(markers.Visible());
  EXPECT_EQ(markers.parentWidget(), &win());

  // Handed over from the editor, they make the main window's parts.
  clickLikeUser(*markers.PBClose);
  EXPECT_EQ(app().markerCountHandedOver(), 3);
  EXPECT_EQ(win().FileCountField->Text(), "3 AIFF files required.");
}

TEST_F(SilenceWinTest, WithoutSilencesOrASourceCloseKeepsTheEditorsMarkers) {
  app().setMarkersHandedOver("1\t0001.00\t0002.00\t");
  std::filesystem::remove(scratch / "Album.wav");
  SilenceWin& w = openFinder();
  EXPECT_FALSE(w.PBStart->Enabled());
  EXPECT_EQ(w.detectionMovie, nullptr);
  clickLikeUser(*w.PBClose);
  ASSERT_TRUE(cutter::MovieWin::exists());
  EXPECT_EQ(listRows(cutter::MovieWin::instance()),
            (std::vector<MarkerRow>{{"1", "0001.00", "0002.00"}}));
  EXPECT_TRUE(messages().isEmpty());
}

// Silences of known place and length, one exactly the minimum of 1 s and
// one just short of it, found by the player's own clock at the slowest and
// the fastest rate.
class SilenceEdgesTest : public EditorTest, public ::testing::WithParamInterface<int> {};

TEST_P(SilenceEdgesTest, EdgesLieWithinTenMilliseconds) {
  writeTones(scratch / "Edges.wav", 44100, 2,
             {ToneStretch{0.5}, ToneStretch{1.0, 0}, ToneStretch{0.5}, ToneStretch{0.99, 0},
              ToneStretch{0.5}, ToneStretch{1.5, 0}, ToneStretch{0.3}});
  openSourceFile(scratch / "Edges.wav");
  clickLikeUser(*openEditor().PBDetectSilence);
  SilenceWin& w = SilenceWin::instance();
  w.SilenceLengthSlider->SetValue(1);
  w.RateSlider->SetValue(GetParam());
  clickLikeUser(*w.PBStart);
  ASSERT_TRUE(platform::testing::pumpUntil([&w] { return w.PBStart->Enabled(); }, 30000));
  ASSERT_EQ(w.SilenceList->ListCount(), 2);
  const double expected[2][2] = {{0.5, 1.5}, {3.49, 4.99}};
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    EXPECT_NEAR(cellValue(*w.SilenceList, row, 0), expected[row][0], 0.01);
    EXPECT_NEAR(cellValue(*w.SilenceList, row, 1), expected[row][1], 0.01);
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, SilenceEdgesTest, ::testing::Values(1, 20),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Rate" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace markers_test
