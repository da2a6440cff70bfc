#include "EditorFixture.h"
#include "platform/testing/UserClick.h"
#include "tests/cutter/support/ChangeSettings.h"
#include "tests/support/ListClicks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace markers_test {

using cutter_test_support::changeSettings;
using platform::testing::clickLikeUser;
namespace {

class MarkerListTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    loadSource("Lecture.wav", 30);
    editor = &openEditor();
  }
  cutter::MovieWin* editor = nullptr;
};

TEST_F(MarkerListTest, StartOpensAMarkerAndClosesTheOneAbove) {
  EXPECT_FALSE(editor->PBEnd->Enabled());
  pressAt(editor->PBMarkerIn, 12.5);
  EXPECT_EQ(listRows(*editor), (std::vector<MarkerRow>{{"1", "0012.50", ""}}));
  EXPECT_TRUE(editor->PBEnd->Enabled());

  pressAt(editor->PBMarkerIn, 20);
  // A start before the markers above is appended as it is, not sorted; the
  // open marker above it ends there, before its own start.
  pressAt(editor->PBMarkerIn, 10);
  EXPECT_EQ(listRows(*editor),
            (std::vector<MarkerRow>{
                {"1", "0012.50", "0020.00"}, {"2", "0020.00", "0010.00"}, {"3", "0010.00", ""}}));
}

TEST_F(MarkerListTest, EndClosesTheLastAddedMarkerOnlyAfterItsStart) {
  pressAt(editor->PBMarkerIn, 20);
  pressAt(editor->PBMarkerIn, 5);  // row 2, the last added
  for (const double refused : {0.0, 5.0, 4.0}) {
    pressAt(editor->PBEnd, refused);
    EXPECT_EQ(editor->MarkerList->Cell(1, 2), "") << refused;
    EXPECT_TRUE(editor->PBEnd->Enabled()) << refused;
  }
  editor->setUnchangedSinceLoad = true;
  pressAt(editor->PBEnd, 8);
  // Sorted by start and numbered again; End waits for the next Start.
  EXPECT_EQ(listRows(*editor),
            (std::vector<MarkerRow>{{"1", "0005.00", "0008.00"}, {"2", "0020.00", "0005.00"}}));
  EXPECT_FALSE(editor->PBEnd->Enabled());
  EXPECT_FALSE(editor->setUnchangedSinceLoad);
}

TEST_F(MarkerListTest, StartNumbersOnFromTheRowCount) {
  editor->addRows({{"1", "0001.00", "0002.00"}, {"2", "0003.00", "0004.00"}, {"5", "0005.00", ""}});
  pressAt(editor->PBMarkerIn, 6);
  EXPECT_EQ(editor->MarkerList->Cell(3, 0), "4");
  EXPECT_EQ(editor->MarkerList->Cell(2, 2), "0006.00");
}

TEST_F(MarkerListTest, EditedTimesBecomeTimeTextsAndEndsMaySort) {
  editor->addRows({{"1", "0020.00", "0025.00"}, {"2", "0005.00", "0006.00"}});
  editor->setUnchangedSinceLoad = true;
  typeIntoCell(*editor->MarkerList, 0, 2, "30");
  EXPECT_FALSE(editor->setUnchangedSinceLoad);  // a key typed into a cell
  // The end now reads after its start: the list is sorted and renumbered.
  EXPECT_EQ(listRows(*editor),
            (std::vector<MarkerRow>{{"1", "0005.00", "0006.00"}, {"2", "0020.00", "0030.00"}}));

  typeIntoCell(*editor->MarkerList, 1, 2, "abc");  // no number: 0, no sort
  EXPECT_EQ(editor->MarkerList->Cell(1, 2), "0000.00");
  typeIntoCell(*editor->MarkerList, 0, 1, "12");  // a start too, without a sort
  EXPECT_EQ(listRows(*editor),
            (std::vector<MarkerRow>{{"1", "0012.00", "0006.00"}, {"2", "0020.00", "0000.00"}}));
}

TEST_F(MarkerListTest, ACellNeverHoldsATab) {
  editor->addRows({{"1", "0001.00", "0002.00"}});
  QLineEdit* field = openCellEditor(*editor->MarkerList, 0, 1);
  ASSERT_NE(field, nullptr);
  field->setText(QStringLiteral("3\t4"));  // pasted
  commitCellEditor(field);
  EXPECT_EQ(editor->MarkerList->Cell(0, 1), "0034.00");
}

TEST_F(MarkerListTest, DeleteRenumbersAndClearAllEmpties) {
  editor->addRows({{"1", "0001.00", ""}, {"2", "0002.00", ""}, {"3", "0003.00", ""}});
  EXPECT_FALSE(editor->PBMarkerDel->Enabled());  // nothing selected

  editor->setUnchangedSinceLoad = true;
  test_support::clickListRow(*editor->MarkerList, 1);
  clickLikeUser(*editor->PBMarkerDel);
  EXPECT_EQ(listRows(*editor),
            (std::vector<MarkerRow>{{"1", "0001.00", ""}, {"2", "0003.00", ""}}));
  EXPECT_FALSE(editor->PBMarkerDel->Enabled());
  EXPECT_FALSE(editor->setUnchangedSinceLoad);

  pressAt(editor->PBMarkerIn, 4);
  editor->setUnchangedSinceLoad = true;
  clickLikeUser(*editor->PBClearAll);
  EXPECT_EQ(editor->MarkerList->ListCount(), 0);
  EXPECT_TRUE(editor->setUnchangedSinceLoad);  // kept
  EXPECT_TRUE(editor->PBEnd->Enabled());       // kept
  pressAt(editor->PBEnd, 9);                   // the last-added row is gone: nothing
  EXPECT_EQ(editor->MarkerList->ListCount(), 0);
}

TEST_F(MarkerListTest, SortListOrdersByStartText) {
  editor->addRows({{"1", "0020.00", ""}, {"2", "0005.00", ""}, {"3", "0010.00", ""}});
  editor->SortList();
  EXPECT_EQ(
      listRows(*editor),
      (std::vector<MarkerRow>{{"1", "0005.00", ""}, {"2", "0010.00", ""}, {"3", "0020.00", ""}}));
}

TEST_F(MarkerListTest, DoubleClickJumpsToTheMarkersStart) {
  editor->addRows({{"1", "0003.00", ""}, {"2", "0017.25", ""}});
  editor->MarkerList->SetListIndex(1);
  editor->MarkerList->DoubleClick();
  EXPECT_DOUBLE_EQ(editor->moviePosition(), 17.25);
}

TEST_F(MarkerListTest, TheTickKeepsButtonsAndPositionUpToDate) {
  editor->setMoviePosition(5.678);
  editor->RefreshTimer.fireNow();
  EXPECT_EQ(editor->PositionText->Text(), "0005.68");
  EXPECT_FALSE(editor->PBClearAll->Enabled());
  EXPECT_FALSE(editor->PBSaveSet->Enabled());

  editor->addRows({{"1", "0001.00", ""}});
  editor->PBMarkerDel->SetEnabled(true);
  editor->RefreshTimer.fireNow();
  EXPECT_FALSE(editor->PBMarkerDel->Enabled());  // no row selected
  EXPECT_TRUE(editor->PBClearAll->Enabled());
  EXPECT_TRUE(editor->PBSaveSet->Enabled());
  editor->setUnchangedSinceLoad = true;
  editor->RefreshTimer.fireNow();
  EXPECT_FALSE(editor->PBSaveSet->Enabled());
}

TEST_F(MarkerListTest, TheLayoutFollowsTheSplitMode) {
  editor->RefreshTimer.fireNow();
  EXPECT_EQ(editor->Width(), 400);
  EXPECT_EQ(editor->Height(), 400);
  changeSettings(app().settings(),
                 [&](cutter::SplitSettings& s) { s.splitMode = cutter::SplitMode::ByTime; });
  editor->RefreshTimer.fireNow();
  EXPECT_EQ(editor->Height(), 120);
  EXPECT_EQ(editor->PBClose->Top(), 80);
  EXPECT_EQ(editor->MarkersGroup->Top(), 125);
  changeSettings(app().settings(),
                 [&](cutter::SplitSettings& s) { s.splitMode = cutter::SplitMode::ByMarkers; });
  editor->RefreshTimer.fireNow();
  EXPECT_EQ(editor->Height(), 400);
  EXPECT_EQ(editor->PBClose->Top(), 365);
  EXPECT_EQ(editor->MarkersGroup->Top(), 80);
}

TEST_F(MarkerListTest, TheShuttleMovesThePlayerInWholeSeconds) {
  EXPECT_EQ(editor->MarkerSlider->Maximum(), 30);
  editor->MarkerSlider->SetValue(12);
  EXPECT_DOUBLE_EQ(editor->moviePosition(), 12);
  EXPECT_EQ(editor->ShuttleTimeField->Text(), "12");
}

TEST_F(MarkerListTest, ThePositionFieldTakesOnlyDigitsAndMovesOnReturn) {
  auto* field = editor->ShuttleTimeField->findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr);
  auto press = [field](int key, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &event);
  };
  editor->setMoviePosition(3);
  press(Qt::Key_Return);  // never edited: nothing happens
  EXPECT_DOUBLE_EQ(editor->moviePosition(), 3);

  for (const QChar c : QStringLiteral("1x2.5")) press(0, QString(c));
  EXPECT_EQ(editor->ShuttleTimeField->Text(), "12.5");
  press(Qt::Key_Return);
  EXPECT_DOUBLE_EQ(editor->moviePosition(), 12.5);

  editor->ShuttleTimeField->SetText({});
  EXPECT_EQ(editor->ShuttleTimeField->Text(), "0");
}

TEST_F(MarkerListTest, MovingTheEditorPutsItBackAtTheMainWindow) {
  editor->SetLeft(win().Left() + 120);
  EXPECT_EQ(editor->Left(), win().Left());
  EXPECT_EQ(editor->Top(), win().Top() + 20);
}

TEST_F(MarkerListTest, ReopeningRefillsTheListFromTheHandOver) {
  app().setMarkersHandedOver("1\t0000.00\t0010.00\t2\t0015.5\t\t");
  clickLikeUser(*win().PBView);  // closes without handing over
  EXPECT_FALSE(cutter::MovieWin::exists());
  cutter::MovieWin& reopened = openEditor();
  EXPECT_EQ(listRows(reopened),
            (std::vector<MarkerRow>{{"1", "0000.00", "0010.00"}, {"2", "0015.5", ""}}));
  EXPECT_FALSE(reopened.setUnchangedSinceLoad);
}

}  // namespace
}  // namespace markers_test
