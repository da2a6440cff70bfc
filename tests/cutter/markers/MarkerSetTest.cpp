#include "EditorFixture.h"
#include "platform/testing/UserClick.h"

#include <algorithm>

namespace markers_test {

using platform::testing::clickLikeUser;
namespace {

class MarkerSetTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    loadSource("Interview.wav", 30);
    editor = &openEditor();
  }
  cutter::MovieWin* editor = nullptr;
};

TEST_F(MarkerSetTest, SavedSetsOpenAsTheSameRows) {
  const std::vector<MarkerRow> rows = {{"1", "0000.00", "0010.00"}, {"2", "0012.5", ""}};
  editor->addRows(rows);
  const auto file = scratch / "Interview Marker Set.qmr";
  dialogs.answerPath(QString::fromStdString(file.string()));
  clickLikeUser(*editor->PBSaveSet);
  const platform::DialogRequest& save = dialogs.requests().back();
  EXPECT_EQ(save.kind, platform::DialogKind::SaveFile);
  EXPECT_EQ(save.suggestedFileName, "Interview Marker Set.qmr");
  EXPECT_EQ(save.fileTypes, "text/tab-separated-values");
  EXPECT_EQ(readBytes(file), "1\t0000.00\t0010.00\t2\t0012.5\t\t");
  EXPECT_FALSE(editor->setUnchangedSinceLoad);

  clickLikeUser(*editor->PBClearAll);
  dialogs.answerPath(QString::fromStdString(file.string()));
  clickLikeUser(*editor->PBOpenSet);
  EXPECT_EQ(dialogs.requests().back().fileTypes, "text/tab-separated-values");
  EXPECT_EQ(listRows(*editor), rows);
  EXPECT_TRUE(editor->setUnchangedSinceLoad);
  editor->RefreshTimer.fireNow();
  EXPECT_FALSE(editor->PBSaveSet->Enabled());  // until the list changes
  EXPECT_TRUE(messages().isEmpty());
}

// Whatever is typed into a cell, Save Set writes what Open Set reads back.
TEST_F(MarkerSetTest, EditedSetsReopenUnchanged) {
  const struct {
    int column;
    const char* typed;
    const char* cell;
  } edits[] = {
      {1, "15,5", "0015.00"},
      {1, "15.5", "0015.50"},
      {1, "", "0000.00"},
      {1, "-3", "0000.00"},
      {1, "abc", "0000.00"},
      {1, " 7", "0007.00"},
      {1, "1e400", "999999999.99"},
      {1, "12345.678", "12345.68"},
      {2, "", ""},
      {2, "15,5", "0015.00"},
      {2, "-1", "0000.00"},
      {2, "99999999999999999999", "999999999.99"},
  };
  const auto file = scratch / "Edited.qmr";
  for (const auto& edit : edits) {
    SCOPED_TRACE(std::string(edit.typed) + " in column " + std::to_string(edit.column));
    editor->MarkerList->DeleteAllRows();
    editor->addRows({{"1", "0000.00", "0001.00"}, {"2", "0001.00", "0002.00"}});
    typeIntoCell(*editor->MarkerList, 1, edit.column, edit.typed);
    const std::vector<MarkerRow> edited = listRows(*editor);
    EXPECT_TRUE(std::any_of(edited.begin(), edited.end(), [&](const MarkerRow& row) {
      return (edit.column == 1 ? row.start : row.end) == edit.cell;
    }));
    std::filesystem::remove(file);
    dialogs.answerPath(QString::fromStdString(file.string()));
    clickLikeUser(*editor->PBSaveSet);
    clickLikeUser(*editor->PBClearAll);
    dialogs.answerPath(QString::fromStdString(file.string()));
    clickLikeUser(*editor->PBOpenSet);
    EXPECT_EQ(listRows(*editor), edited);
  }
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(MarkerSetTest, AnEmptySetEmptiesTheList) {
  writeBytes(scratch / "empty.qmr", "");
  editor->addRows({{"1", "0001.00", ""}});
  dialogs.answerPath(QString::fromStdString((scratch / "empty.qmr").string()));
  clickLikeUser(*editor->PBOpenSet);
  EXPECT_EQ(editor->MarkerList->ListCount(), 0);
  EXPECT_TRUE(editor->setUnchangedSinceLoad);
}

TEST_F(MarkerSetTest, ARefusedFileLeavesTheListAsItWas) {
  writeBytes(scratch / "notes.qmr", "buy milk\tand\teggs\t");
  const std::vector<MarkerRow> rows = {{"1", "0001.00", "0002.00"}};
  editor->addRows(rows);
  dialogs.answerPath(QString::fromStdString((scratch / "notes.qmr").string()));
  clickLikeUser(*editor->PBOpenSet);
  EXPECT_EQ(messages(),
            QStringList{"Sorry, this file is not a marker set: marker row 1 is not a marker."});
  EXPECT_EQ(listRows(*editor), rows);
  EXPECT_FALSE(editor->setUnchangedSinceLoad);
}

TEST_F(MarkerSetTest, CancellingAndFailingChangeNothing) {
  const std::vector<MarkerRow> rows = {{"1", "0001.00", "0002.00"}};
  editor->addRows(rows);
  clickLikeUser(*editor->PBOpenSet);  // cancelled
  clickLikeUser(*editor->PBSaveSet);  // cancelled
  EXPECT_EQ(listRows(*editor), rows);
  EXPECT_EQ(scratch.entries(), std::vector<std::string>{"Interview.wav"});

  dialogs.answerPath(QString::fromStdString((scratch / "gone" / "set.qmr").string()));
  clickLikeUser(*editor->PBSaveSet);
  EXPECT_EQ(messages(), QStringList{"Sorry, the marker set could not be saved."});
  EXPECT_EQ(listRows(*editor), rows);
}

}  // namespace
}  // namespace markers_test
