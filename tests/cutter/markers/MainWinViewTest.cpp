#include "EditorFixture.h"
#include "platform/testing/UserClick.h"
#include "tests/cutter/support/ChangeSettings.h"

#include <QPointer>

namespace markers_test {

using cutter_test_support::changeSettings;
using platform::testing::clickLikeUser;
namespace {

using MainWinViewTest = EditorTest;

TEST_F(MainWinViewTest, TheButtonShowsAndClosesTheEditor) {
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
      s.splitMode = cutter::SplitSettings::splitModeOf(mode);
    });
    loadSource("Lecture.wav", 10);
    const QString caption = mode == 0 ? "Preview" : "Markers";
    EXPECT_EQ(win().PBView->Caption(), caption);

    cutter::MovieWin& editor = openEditor();
    EXPECT_EQ(editor.Title(), "Lecture.wav");
    EXPECT_TRUE(editor.Visible());
    EXPECT_EQ(editor.parentWidget(), &win());  // shown within the main window
    EXPECT_EQ(editor.Left(), win().Left());
    EXPECT_EQ(editor.Top(), win().Top() + 20);
    EXPECT_EQ(win().PBView->Caption(), "Close");

    editor.addRows({{"1", "0001.00", "0002.00"}});
    editor.PreviewPlayer->Play();
    QPointer<cutter::MovieWin> shown(&editor);
    clickLikeUser(*win().PBView);
    EXPECT_FALSE(cutter::MovieWin::exists());
    ASSERT_FALSE(shown.isNull());  // goes once the event loop is back
    EXPECT_EQ(shown->PreviewPlayer->Rate(), 0);
    EXPECT_EQ(win().PBView->Caption(), caption);
    EXPECT_EQ(app().markersHandedOver(), "");  // nothing handed over this way
    win().clearSource();
  }
}

TEST_F(MainWinViewTest, ClearStopsEmptiesAndClosesTheEditor) {
  changeSettings(app().settings(),
                 [&](cutter::SplitSettings& s) { s.splitMode = cutter::SplitMode::ByTime; });
  loadSource("Lecture.wav", 10);
  cutter::MovieWin& editor = openEditor();
  editor.PreviewPlayer->Play();
  QPointer<cutter::MovieWin> shown(&editor);
  clickLikeUser(*win().PBClear);
  EXPECT_FALSE(cutter::MovieWin::exists());
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown->PreviewPlayer->Rate(), 0);
  EXPECT_EQ(shown->PreviewPlayer->Movie(), nullptr);
  EXPECT_EQ(win().PBView->Caption(), "Preview");
  EXPECT_FALSE(win().PBView->Enabled());
}

TEST_F(MainWinViewTest, TheEditorClosingByItselfGivesTheButtonBack) {
  loadSource("Lecture.wav", 10);
  cutter::MovieWin& editor = openEditor();
  win().PBView->SetEnabled(false);
  editor.Close();
  EXPECT_EQ(win().PBView->Caption(), "Markers");
  EXPECT_TRUE(win().PBView->Enabled());

  // A caption that is not "Close" is left alone.
  cutter::MovieWin& again = openEditor();
  win().PBView->SetCaption("Other");
  again.Close();
  EXPECT_EQ(win().PBView->Caption(), "Other");
}

// Parts of the split hold the source's frames: 44.1 kHz stereo pattern.
::testing::AssertionResult partIsSourceStretch(const std::filesystem::path& part, std::int64_t from,
                                               std::int64_t frames) {
  const SoundData data = readSound(part);
  if (data.frames() != frames)
    return ::testing::AssertionFailure() << part << " holds " << data.frames() << " frames";
  for (std::int64_t f = 0; f < frames; ++f) {
    for (int c = 0; c < 2; ++c) {
      if (data.samples[static_cast<size_t>(f * 2 + c)] != patternSample(from + f, c))
        return ::testing::AssertionFailure() << part << " differs at frame " << f;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(MainWinViewTest, AMarkerSplitCutsTheMarkersTheEditorHandedOver) {
  loadSource("Lecture.wav", 20);
  EXPECT_EQ(win().FileCountField->Text(), "No Markers Set.");
  EXPECT_FALSE(win().PBMake->Enabled());

  cutter::MovieWin& editor = openEditor();
  pressAt(editor.PBMarkerIn, 2.0);
  pressAt(editor.PBEnd, 5.5);
  pressAt(editor.PBMarkerIn, 10.0);
  pressAt(editor.PBEnd, 12.5);
  clickLikeUser(*editor.PBClose);
  ASSERT_EQ(app().markersHandedOver(), "1\t0002.00\t0005.50\t2\t0010.00\t0012.50\t");
  EXPECT_EQ(win().FileCountField->Text(), "2 AIFF files required.");

  clickLikeUser(*win().PBMake);
  ASSERT_TRUE(platform::testing::pumpUntil([this] { return !win().isSplitting(); }, 120000));
  const auto out = scratch / "Lecture_Split_1";
  EXPECT_EQ(entriesOf(out), (std::vector<std::string>{"Lecture_01.AIFF", "Lecture_02.AIFF"}));
  EXPECT_TRUE(partIsSourceStretch(out / "Lecture_01.AIFF", 88200, 154350));
  EXPECT_TRUE(partIsSourceStretch(out / "Lecture_02.AIFF", 441000, 110250));
  EXPECT_EQ(win().FileCountField->Text(), "2 files created.");
}

}  // namespace
}  // namespace markers_test
