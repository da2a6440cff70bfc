// The two lists written back into the settings, and their Remove buttons.
#include "ListsFixture.h"

#include "platform/testing/UserClick.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PushButton.h"

#include <utility>

namespace {

using liststest::ListsTest;
using liststest::Record;

using WriteBackTest = ListsTest;

TEST_F(WriteBackTest, ListsAreStoredInRowOrderThenSorted) {
  fill(*protect().lockListBox, {"Terminal", "Activity Monitor"});
  fill(*protect().ignoreListBox, {"Finder"});
  protect().writeListsBack();

  // The string keeps the order the rows had; the lists are sorted afterwards.
  EXPECT_EQ(app.settings().value().lockList, "Terminal\tActivity Monitor\t");
  EXPECT_EQ(app.settings().value().ignoreList, "Finder\t");
  EXPECT_EQ(rows(*protect().lockListBox), QStringList({"Activity Monitor", "Terminal"}));
  const locker::LockerSettings record = stored();
  EXPECT_EQ(record.lockList, "Terminal\tActivity Monitor\t");
  EXPECT_EQ(record.ignoreList, "Finder\t");
  EXPECT_TRUE(app.settings().unsaved()) << "saved again at quit";
}

TEST_F(WriteBackTest, EmptyListsStoreEmptyStrings) {
  app.settings().edit([&](locker::LockerSettings& s) {
    s.lockList = "Safari\t";
    s.ignoreList = "Finder\t";
  });
  protect().writeListsBack();
  EXPECT_EQ(app.settings().value().lockList, "");
  EXPECT_EQ(app.settings().value().ignoreList, "");
  EXPECT_EQ(stored().lockList, "");
  EXPECT_EQ(stored().ignoreList, "");
}

// What a window writes back, the next window shows again, row for row.
TEST_F(WriteBackTest, AStoredListFillsTheNextWindow) {
  fill(*protect().lockListBox, {"Mail", "Safari", "Text Edit"});
  protect().writeListsBack();
  win().Close();
  platform::testing::pumpEvents(0);
  platform::testing::DialogResponderScope building;
  EXPECT_EQ(rows(*protect().lockListBox), QStringList({"Mail", "Safari", "Text Edit"}));
}

TEST_F(WriteBackTest, ANameThatWouldSplitTheStoredListIsLeftOut) {
  fill(*protect().lockListBox, {"Safari", "Two\tCells", "Sep<del>arated"});
  protect().writeListsBack();
  EXPECT_EQ(app.settings().value().lockList, "Safari\t");
  EXPECT_EQ(stored().lockList, "Safari\t");
}

struct RemoveLockedCase {
  const char* what;
  bool protect;
  QString selected;
  bool removed;
};

// Removal from the lock list is always recorded; "Protect Vorsel" keeps its
// two applications, whatever the letter case.
TEST_F(WriteBackTest, RemoveFromTheLockList) {
  const RemoveLockedCase cases[] = {
      {"unprotected", false, "Terminal", true},
      {"protected tool", true, "terminal", false},
      {"protected monitor", true, "Activity Monitor", false},
      {"other name while protected", true, "Safari", true},
  };
  for (const RemoveLockedCase& c : cases) {
    SCOPED_TRACE(c.what);
    app.eventLog().clear();
    setProtect(c.protect);
    fill(*protect().lockListBox, {"Mail", c.selected});
    protect().writeListsBack();
    protect().lockListBox->SetListIndex(
        static_cast<int>(rows(*protect().lockListBox).indexOf(c.selected)));
    ASSERT_EQ(protect().lockListBox->Text(), c.selected);
    protect().removeLockedButton->SetEnabled(true);

    platform::testing::clickLikeUser(*protect().removeLockedButton);

    EXPECT_EQ(rows(*protect().lockListBox).contains(c.selected), !c.removed);
    EXPECT_EQ(QString::fromStdString(stored().lockList).contains(c.selected), !c.removed);
    std::vector<Record> expected;
    if (c.removed) expected.push_back({c.selected.toStdString(), "None", "Unlocked"});
    EXPECT_EQ(records(), expected);
    EXPECT_EQ(protect().removeLockedButton->Enabled(), !c.removed) << "a refusal leaves the button";
  }
}

TEST_F(WriteBackTest, RemoveWithNoRowSelectedOnlyDisablesTheButton) {
  fill(*protect().lockListBox, {"Safari"});
  fill(*protect().ignoreListBox, {"Finder"});
  app.settings().forgetUnsaved();
  for (platform::PushButton* remove :
       {protect().removeLockedButton, protect().removeIgnoredButton}) {
    remove->SetEnabled(true);
    platform::testing::clickLikeUser(*remove);
    EXPECT_FALSE(remove->Enabled());
  }
  EXPECT_EQ(protect().lockListBox->ListCount(), 1);
  EXPECT_EQ(protect().ignoreListBox->ListCount(), 1);
  EXPECT_FALSE(app.settings().unsaved()) << "nothing written back";
  EXPECT_TRUE(records().empty());
}

// Remove is usable only over a selected row, whatever takes the selection
// away: the list emptied by other code leaves no Remove over it.
TEST_F(WriteBackTest, RemoveFollowsTheSelection) {
  const std::pair<platform::ListBox*, platform::PushButton*> lists[] = {
      {protect().lockListBox, protect().removeLockedButton},
      {protect().ignoreListBox, protect().removeIgnoredButton}};
  for (const auto& [list, remove] : lists) {
    SCOPED_TRACE(list->Name().toStdString());
    fill(*list, {"Safari"});
    EXPECT_FALSE(remove->Enabled());
    list->SetListIndex(0);
    EXPECT_TRUE(remove->Enabled());
    list->DeleteAllRows();
    EXPECT_FALSE(remove->Enabled()) << "no Remove over an empty list";
  }
}

TEST_F(WriteBackTest, RemoveFromTheIgnoreList) {
  fill(*protect().ignoreListBox, {"Finder", "vorsel"});
  app.settings().edit([&](locker::LockerSettings& s) { s.lockAll = true; });
  protect().ignoreListBox->SetListIndex(1);
  protect().removeIgnoredButton->SetEnabled(true);
  platform::testing::clickLikeUser(*protect().removeIgnoredButton);
  EXPECT_EQ(rows(*protect().ignoreListBox), QStringList({"Finder", "vorsel"}))
      << "lock-all mode keeps the locker's own entry";
  EXPECT_TRUE(protect().removeIgnoredButton->Enabled());
  EXPECT_TRUE(records().empty());

  protect().ignoreListBox->SetListIndex(0);
  platform::testing::clickLikeUser(*protect().removeIgnoredButton);
  EXPECT_EQ(rows(*protect().ignoreListBox), QStringList({"vorsel"}));
  EXPECT_EQ(stored().ignoreList, "vorsel\t");
  EXPECT_EQ(records(), (std::vector<Record>{{"Finder", "None", "Ignore off"}}));
  EXPECT_FALSE(protect().removeIgnoredButton->Enabled());

  // Without lock-all mode the name is an entry like any other.
  app.settings().edit([&](locker::LockerSettings& s) { s.lockAll = false; });
  clickRow(*protect().ignoreListBox, 0);
  platform::testing::clickLikeUser(*protect().removeIgnoredButton);
  EXPECT_EQ(protect().ignoreListBox->ListCount(), 0);
}

TEST_F(WriteBackTest, LoggingOffRemovesAndSavesWithoutRecords) {
  app.settings().edit([&](locker::LockerSettings& s) { s.logOn = false; });
  fill(*protect().lockListBox, {"Safari"});
  protect().lockListBox->SetListIndex(0);
  platform::testing::clickLikeUser(*protect().removeLockedButton);
  EXPECT_EQ(protect().lockListBox->ListCount(), 0);
  EXPECT_EQ(stored().lockList, "");
  EXPECT_EQ(app.eventLog().text(), "");
}

// Each list drives its own Remove button only.
TEST_F(WriteBackTest, ClicksAndMovesEnableAndDisableRemove) {
  platform::ListBox& locked = *protect().lockListBox;
  fill(locked, {"Safari"});
  locked.CellClick(0, 0, 2, 2);
  EXPECT_TRUE(protect().removeLockedButton->Enabled()) << "a click on a cell with a name";
  EXPECT_FALSE(protect().removeIgnoredButton->Enabled());

  locked.MouseDown(2, 2);
  EXPECT_FALSE(protect().removeLockedButton->Enabled()) << "a press while no row is selected";

  locked.SetListIndex(0);
  protect().removeLockedButton->SetEnabled(true);
  locked.MouseDown(2, 2);
  locked.MouseMove(3, 3);
  locked.CellAction(0, 0);
  EXPECT_TRUE(protect().removeLockedButton->Enabled()) << "a row is selected";

  locked.SetListIndex(-1);
  locked.MouseMove(3, 3);
  EXPECT_FALSE(protect().removeLockedButton->Enabled());

  fill(*protect().ignoreListBox, {"Finder"});
  protect().ignoreListBox->CellClick(0, 0, 2, 2);
  EXPECT_TRUE(protect().removeIgnoredButton->Enabled());
  protect().ignoreListBox->CellAction(0, 0);
  EXPECT_FALSE(protect().removeIgnoredButton->Enabled());
}

}  // namespace
