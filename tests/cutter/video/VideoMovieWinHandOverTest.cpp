// Close and Make hand the markers over; Make splits at once and the editor
// follows the split in its own progress bar.
#include "VideoMovieWinFixture.h"
#include "platform/testing/UserClick.h"
#include "tests/cutter/support/ChangeSettings.h"

namespace video_test {

using cutter_test_support::changeSettings;
using platform::testing::clickLikeUser;
namespace {

using HandOverTest = EditorTest;

void addRows(cutter::video::MovieWin& e, const std::vector<QStringList>& rows) {
  for (const QStringList& row : rows) e.MarkerList->AddRow(row);
}

TEST_F(HandOverTest, CloseRefusesAMarkerThatDoesNotEndAfterItStarts) {
  const struct {
    std::vector<QStringList> rows;
    const char* message;
  } cases[] = {
      {{{"1", "0012.00", ""}}, "Sorry, marker 1 ends before it starts!"},
      {{{"1", "0000.00", ""}}, "Sorry, marker 1 ends at the same time that it starts!"},
      {{{"1", "0005.00", "0010.00"}, {"2", "0020.00", "0015.00"}, {"3", "0001.00", ""}},
       "Sorry, marker 2 ends before it starts!"},
      {{{"1", "0002.00", "0002.00"}}, "Sorry, marker 1 ends at the same time that it starts!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    app().setMarkersHandedOver("kept");
    app().setMarkerCountHandedOver(0);
    openEditor(1);
    editor().MarkerList->DeleteAllRows();
    addRows(editor(), c.rows);
    const size_t shown = messages().size();
    clickLikeUser(*editor().PBClose);
    ASSERT_EQ(messages().size(), shown + 1);
    EXPECT_EQ(messages().back(), c.message);
    EXPECT_EQ(app().markersHandedOver(), "kept");
    EXPECT_EQ(app().markerCountHandedOver(), static_cast<int>(c.rows.size()));
    EXPECT_TRUE(editorOpen());
    editor().Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(HandOverTest, CloseHandsTheMarkerStringOverAndUpdatesTheMainWindow) {
  openEditor(1);
  addRows(editor(), {{"1", "0000.50", "0001.50"}, {"2", "0002.00", "0003.00"}});
  clickLikeUser(*editor().PBClose);
  EXPECT_EQ(app().markersHandedOver(), "1\t0000.50\t0001.50\t2\t0002.00\t0003.00\t");
  EXPECT_EQ(app().markerCountHandedOver(), 2);
  EXPECT_FALSE(editorOpen());
  EXPECT_EQ(win().PBView->Caption(), "Markers");
  EXPECT_EQ(win().plannedParts, 2);
  EXPECT_TRUE(win().PBMake->Enabled());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // An empty list hands over nothing; in time-split mode the part length
  // stays the user's.
  openEditor(0);
  editor().MarkerList->DeleteAllRows();
  clickLikeUser(*editor().PBClose);
  EXPECT_EQ(app().markersHandedOver(), "");
  EXPECT_EQ(app().markerCountHandedOver(), 0);
  EXPECT_EQ(win().TimeSetField->Text(), "Every 2 Seconds.");
}

TEST_F(HandOverTest, MakeRefusedKeepsMakeDisabledAndThePlayerStopped) {
  openEditor(1);
  addRows(editor(), {{"1", "0003.00", "0001.00"}});
  editor().PBMakeFromEditor->SetEnabled(true);
  editor().Player->Play();
  clickLikeUser(*editor().PBMakeFromEditor);
  EXPECT_EQ(messages().back(), "Sorry, marker 1 ends before it starts!");
  EXPECT_FALSE(editor().PBMakeFromEditor->Enabled());
  EXPECT_EQ(editor().Player->Rate(), 0);
  EXPECT_TRUE(editor().MarkersGroup->Enabled());
  EXPECT_EQ(editor().RefreshTimer.Mode(), platform::Timer::kModeOff);
}

TEST_F(HandOverTest, MakeSplitsOnePartPerMarkerAndGivesTheEditorBack) {
  openEditor(1);
  cutter::video::MovieWin& e = editor();
  moveTo(0.5);
  clickLikeUser(*e.PBMarkerIn);
  moveTo(1.5);
  clickLikeUser(*e.PBMarkerIn);
  moveTo(2.5);
  clickLikeUser(*e.PBMarkerIn);
  moveTo(3.5);
  clickLikeUser(*e.PBEnd);
  ASSERT_TRUE(e.PBMakeFromEditor->Enabled());

  pressKey(Qt::Key_M, Qt::ControlModifier);
  EXPECT_EQ(app().markersHandedOver(),
            "1\t0000.50\t0001.50\t2\t0001.50\t0002.50\t3\t0002.50\t0003.50\t");
  EXPECT_EQ(e.SplitProgressBar->Maximum(), 300);
  EXPECT_EQ(win().SplitProgressBar->Maximum(), 300);
  for (platform::Control* locked : std::initializer_list<platform::Control*>{
           e.PBMakeFromEditor, e.PBClose, e.MarkersGroup, e.MarkerSlider, e.ShuttleTimeField})
    EXPECT_FALSE(locked->Enabled()) << locked->Name().toStdString();
  EXPECT_EQ(e.RefreshTimer.Mode(), platform::Timer::kModeMultiple);
  EXPECT_TRUE(editorOpen());

  ASSERT_TRUE(platform::testing::pumpUntil([this] { return !win().isSplitting(); }, 60000));
  ASSERT_TRUE(win().splitEnded);
  e.RefreshTimer.fireNow();
  for (platform::Control* back : std::initializer_list<platform::Control*>{
           e.PBMakeFromEditor, e.PBClose, e.MarkersGroup, e.MarkerSlider, e.ShuttleTimeField})
    EXPECT_TRUE(back->Enabled()) << back->Name().toStdString();
  EXPECT_EQ(e.SplitProgressBar->Value(), 0);
  EXPECT_EQ(e.RefreshTimer.Mode(), platform::Timer::kModeOff);

  const auto out = scratch / "Clip_Split_1";
  ASSERT_EQ(entriesOf(out),
            (std::vector<std::string>{"Clip_01.mov", "Clip_02.mov", "Clip_03.mov"}));
  for (const char* part : {"Clip_01.mov", "Clip_02.mov", "Clip_03.mov"}) {
    SCOPED_TRACE(part);
    const PartFacts facts = readPart(out / part);
    ASSERT_TRUE(facts.opened);
    EXPECT_NEAR(facts.pictureSeconds(), 1.0, 0.05);
  }
}

TEST_F(HandOverTest, OpenSetOffersMakeOnlyForASetThatPassesTheHandOver) {
  const struct {
    const char* content;  // nullptr: the dialog is cancelled
    bool makeBefore;
    bool makeAfter;
  } cases[] = {
      {"1\t0000.50\t0001.50\t2\t0002.00\t0003.00\t", false, true},
      {"1\t0000.50\t0001.50\t2\t0003.00\t0002.00\t", true, false},  // ends before it starts
      {"1\t0001.00\t0001.00\t", true, false},                       // ends where it starts
      {"", true, false},                                            // nothing to split
      {nullptr, false, false},                                      // cancelled: nothing changes
      {nullptr, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "cancelled");
    openEditor(1);
    cutter::video::MovieWin& e = editor();
    e.PBMakeFromEditor->SetEnabled(c.makeBefore);
    if (c.content != nullptr) {
      writeBytes(scratch / "Set.qmr", c.content);
      dialogs.answerPath(QString::fromStdString((scratch / "Set.qmr").string()));
    } else {
      dialogs.answerCancel();
    }
    clickLikeUser(*e.PBOpenSet);
    EXPECT_EQ(e.PBMakeFromEditor->Enabled(), c.makeAfter);
    editor().Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // A set loaded is split from the editor as it stands.
  openEditor(1);
  writeBytes(scratch / "Set.qmr", "1\t0000.50\t0001.50\t");
  dialogs.answerPath(QString::fromStdString((scratch / "Set.qmr").string()));
  clickLikeUser(*editor().PBOpenSet);
  clickLikeUser(*editor().PBMakeFromEditor);
  ASSERT_TRUE(platform::testing::pumpUntil([this] { return !win().isSplitting(); }, 60000));
  EXPECT_EQ(app().markersHandedOver(), "1\t0000.50\t0001.50\t");
  EXPECT_EQ(entriesOf(scratch / "Clip_Split_1"), std::vector<std::string>{"Clip_01.mov"});
}

TEST_F(HandOverTest, MakeThatStartsNoSplitGivesTheEditorBackAtOnce) {
  changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
    s.folderChoice = cutter::FolderChoice::Selected;
    s.folderName = (scratch / "gone").string();
  });
  openEditor(1);
  cutter::video::MovieWin& e = editor();
  addRows(e, {{"1", "0000.50", "0001.50"}});
  e.PBMakeFromEditor->SetEnabled(true);
  clickLikeUser(*e.PBMakeFromEditor);
  EXPECT_FALSE(win().isSplitting());
  for (platform::Control* back : std::initializer_list<platform::Control*>{
           e.PBMakeFromEditor, e.PBClose, e.MarkersGroup, e.MarkerSlider, e.ShuttleTimeField})
    EXPECT_TRUE(back->Enabled()) << back->Name().toStdString();
  EXPECT_EQ(e.RefreshTimer.Mode(), platform::Timer::kModeOff);
}

}  // namespace
}  // namespace video_test
