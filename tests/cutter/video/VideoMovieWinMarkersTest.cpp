// In and Out points, cell editing, deleting and the buttons that follow the
// list; the editor's key shortcuts and its time field.
#include "VideoMovieWinFixture.h"
#include "platform/testing/UserClick.h"
#include "tests/support/ListClicks.h"

namespace video_test {

using platform::testing::clickLikeUser;
namespace {

using MarkersTest = EditorTest;

TEST_F(MarkersTest, InOpensAMarkerAndTheNextInClosesItOnlyWhenLater) {
  openEditor(1);
  cutter::video::MovieWin& e = editor();
  moveTo(1.25);
  clickLikeUser(*e.PBMarkerIn);
  EXPECT_EQ(listRows(), QStringList({"1|0001.25|"}));
  EXPECT_TRUE(e.PBEnd->Enabled());
  EXPECT_EQ(e.MarkerList->ListIndex(), 0);
  EXPECT_TRUE(e.PBClearAll->Enabled());
  EXPECT_TRUE(e.PBSaveSet->Enabled());
  EXPECT_FALSE(e.PBMakeFromEditor->Enabled());

  moveTo(2.5);
  clickLikeUser(*e.PBMarkerIn);
  EXPECT_EQ(listRows(), QStringList({"1|0001.25|0002.50", "2|0002.50|"}));
  EXPECT_TRUE(e.PBMakeFromEditor->Enabled());
  EXPECT_EQ(e.MarkerList->ListIndex(), 1);

  // Not later than the open marker above: that one stays open, the new one
  // is appended unsorted.
  moveTo(2.0);
  clickLikeUser(*e.PBMarkerIn);
  moveTo(2.0);
  clickLikeUser(*e.PBMarkerIn);
  EXPECT_EQ(listRows(),
            QStringList({"1|0001.25|0002.50", "2|0002.50|", "3|0002.00|", "4|0002.00|"}));
}

TEST_F(MarkersTest, OutClosesTheSelectedMarkerThenSorts) {
  openEditor(1);
  cutter::video::MovieWin& e = editor();
  moveTo(3.0);
  clickLikeUser(*e.PBMarkerIn);
  moveTo(1.0);
  clickLikeUser(*e.PBMarkerIn);
  ASSERT_EQ(e.MarkerList->ListIndex(), 1);

  moveTo(0.0);
  clickLikeUser(*e.PBEnd);  // at the start: nothing
  moveTo(0.5);
  clickLikeUser(*e.PBEnd);  // before the marker's in point: nothing
  EXPECT_EQ(listRows(), QStringList({"1|0003.00|", "2|0001.00|"}));

  moveTo(1.5);
  clickLikeUser(*e.PBEnd);
  EXPECT_EQ(listRows(), QStringList({"1|0001.00|0001.50", "2|0003.00|"}));
  EXPECT_FALSE(e.PBEnd->Enabled());
  EXPECT_TRUE(e.PBMakeFromEditor->Enabled());

  // Out on a closed marker replaces its out point: the open marker's row
  // gives Out back, then the closed one is chosen.
  test_support::clickListRow(*e.MarkerList, 1);
  test_support::clickListRow(*e.MarkerList, 0);
  ASSERT_EQ(e.MarkerList->ListIndex(), 0);
  moveTo(2.0);
  clickLikeUser(*e.PBEnd);
  EXPECT_EQ(listRows(), QStringList({"1|0001.00|0002.00", "2|0003.00|"}));

  // Nothing selected: nothing changes.
  test_support::clickListRow(*e.MarkerList, 1);
  test_support::clickListRow(*e.MarkerList, 1, Qt::ControlModifier);  // unselects it
  ASSERT_EQ(e.MarkerList->ListIndex(), -1);
  moveTo(3.5);
  clickLikeUser(*e.PBEnd);
  EXPECT_EQ(listRows(), QStringList({"1|0001.00|0002.00", "2|0003.00|"}));
}

TEST_F(MarkersTest, EditedTimesAreMaskedAndALaterOutTimeSorts) {
  openEditor(1);
  cutter::video::MovieWin& e = editor();
  platform::ListBox& list = *e.MarkerList;
  list.AddRow(QStringList({"1", "0009.00", "0012.00"}));
  list.AddRow(QStringList({"2", "0005.00", ""}));
  const struct {
    int row, column;
    const char* typed;
    QStringList rows;
  } edits[] = {
      // Not after the in time: masked, not sorted.
      {1, 2, "3", {"1|0009.00|0012.00", "2|0005.00|0003.00"}},
      // After it: masked and sorted by the in-time text.
      {1, 2, "7", {"1|0005.00|0007.00", "2|0009.00|0012.00"}},
      {0, 1, "", {"1|0000.00|0007.00", "2|0009.00|0012.00"}},
      {0, 1, "abc", {"1|0000.00|0007.00", "2|0009.00|0012.00"}},
      {1, 1, "12.5", {"1|0000.00|0007.00", "2|0012.50|0012.00"}},
      // Text order: five integer digits sort before four.
      {1, 1, "10000", {"1|0000.00|0007.00", "2|10000.00|0012.00"}},
      {1, 2, "10500", {"1|0000.00|0007.00", "2|10000.00|10500.00"}},
      {0, 1, "9999", {"1|9999.00|0007.00", "2|10000.00|10500.00"}},
      // Compared as text, 10001.00 is not after 9999.00: no sort.
      {0, 2, "10001", {"1|9999.00|10001.00", "2|10000.00|10500.00"}},
      {1, 2, "10600", {"1|10000.00|10600.00", "2|9999.00|10001.00"}},
  };
  for (const auto& edit : edits) {
    SCOPED_TRACE(edit.typed);
    list.SetCell(edit.row, edit.column, QString::fromLatin1(edit.typed));
    e.MarkerList_CellAction(edit.row, edit.column);
    EXPECT_EQ(listRows(), edit.rows);
  }
}

TEST_F(MarkersTest, DeleteClearAllAndClicksSetTheButtons) {
  openEditor(1);
  cutter::video::MovieWin& e = editor();
  platform::ListBox& list = *e.MarkerList;
  list.AddRow(QStringList({"1", "0001.00", "0002.00"}));
  list.AddRow(QStringList({"2", "0003.00", "0000.00"}));
  list.AddRow(QStringList({"3", "0004.00", "0005.00"}));
  e.PBEnd->SetEnabled(false);

  EXPECT_FALSE(e.MarkerList_CellClick(0, 1, 0, 0));
  EXPECT_FALSE(e.PBEnd->Enabled());  // that marker is closed
  EXPECT_TRUE(e.PBMarkerDel->Enabled());
  e.MarkerList_CellClick(1, 0, 0, 0);
  EXPECT_TRUE(e.PBEnd->Enabled());  // out time 0000.00 counts as open

  list.SetListIndex(1);
  clickLikeUser(*e.PBMarkerDel);
  EXPECT_EQ(listRows(), QStringList({"1|0001.00|0002.00", "2|0004.00|0005.00"}));
  EXPECT_FALSE(e.PBMarkerDel->Enabled());
  EXPECT_TRUE(e.PBSaveSet->Enabled());

  e.setUnchangedSinceLoad = true;
  e.PBMakeFromEditor->SetEnabled(true);
  clickLikeUser(*e.PBClearAll);
  EXPECT_TRUE(listRows().isEmpty());
  EXPECT_FALSE(e.PBSaveSet->Enabled());
  EXPECT_FALSE(e.PBMakeFromEditor->Enabled());
  EXPECT_TRUE(e.setUnchangedSinceLoad);  // Clear All leaves it

  list.AddRow(QStringList({"1", "0001.00", "0002.00"}));
  e.PBMakeFromEditor->SetEnabled(true);
  test_support::clickListRow(list, 0);
  clickLikeUser(*e.PBMarkerDel);
  EXPECT_FALSE(e.PBSaveSet->Enabled());
  EXPECT_FALSE(e.PBMakeFromEditor->Enabled());
}

TEST_F(MarkersTest, KeysPlayStepAndPressTheMarkerButtons) {
  openEditor(1);
  cutter::video::MovieWin& e = editor();
  platform::MoviePlayer& player = e.Player->player();

  pressKey(Qt::Key_Space, Qt::NoModifier, " ");
  EXPECT_NE(player.Rate(), 0);
  pressKey(Qt::Key_Space, Qt::NoModifier, " ");
  EXPECT_EQ(player.Rate(), 0);

  moveTo(1.0);
  pressKey(Qt::Key_Right);
  EXPECT_DOUBLE_EQ(player.Position(), 2.0);
  pressKey(Qt::Key_Left);
  pressKey(Qt::Key_Left);
  EXPECT_DOUBLE_EQ(player.Position(), 0.0);
  pressKey(Qt::Key_Right);
  pressKey(Qt::Key_Right);
  EXPECT_DOUBLE_EQ(player.Position(), 2.0);
  showExactPicture();
  EXPECT_NEAR(e.Player->pictureTime(), 2.0, 0.001);  // the picture followed

  // Without Control the letters do nothing.
  for (const int letter : {Qt::Key_I, Qt::Key_O, Qt::Key_M}) pressKey(letter, Qt::NoModifier);
  EXPECT_TRUE(listRows().isEmpty());

  pressKey(Qt::Key_I, Qt::ControlModifier);
  moveTo(2.5);
  pressKey(Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(listRows(), QStringList({"1|0002.00|0002.50", "2|0002.50|"}));
  moveTo(3.25);
  pressKey(Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(listRows(), QStringList({"1|0002.00|0002.50", "2|0002.50|0003.25"}));
}

TEST_F(MarkersTest, InTimeSplitModeTheShortcutsPressTheHiddenButtons) {
  openEditor(0);
  moveTo(1.0);
  pressKey(Qt::Key_I, Qt::ControlModifier);
  moveTo(2.0);
  pressKey(Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(listRows(), QStringList({"1|0001.00|0002.00"}));
}

TEST_F(MarkersTest, TheTimeFieldTakesATimeAndMovesThePlayerOnReturn) {
  openEditor(1);
  cutter::video::MovieWin& e = editor();
  platform::MoviePlayer& player = e.Player->player();
  e.Player->Play();
  ASSERT_TRUE(e.displayRunning());

  e.ShuttleTimeField->SetText(QStringLiteral("5"));
  e.ShuttleTimeField->SetText({});
  EXPECT_EQ(e.ShuttleTimeField->Text(), "0");  // the shared change handler
  typeInTimeField(Qt::Key_A, "a");
  EXPECT_FALSE(e.displayRunning());  // every key stops the display
  EXPECT_EQ(e.ShuttleTimeField->Text(), "0");
  e.Player->Stop();

  for (const char* typed : {"1", ".", "5", ".", "9"})
    typeInTimeField(Qt::Key_unknown, QString::fromLatin1(typed));
  EXPECT_EQ(e.ShuttleTimeField->Text(), "01.5.9");  // "0" was left by the emptying
  typeInTimeField(Qt::Key_Return, "\r");
  EXPECT_EQ(e.ShuttleTimeField->Text(), "0001.50");
  EXPECT_DOUBLE_EQ(player.Position(), 1.5);
  EXPECT_TRUE(e.displayRunning());

  e.ShuttleTimeField->SetText(QStringLiteral("7"));
  typeInTimeField(Qt::Key_Enter, "\r");
  EXPECT_EQ(e.ShuttleTimeField->Text(), "0007.00");
  EXPECT_DOUBLE_EQ(player.Position(), player.movie()->Duration());  // held at the end
}

}  // namespace
}  // namespace video_test
