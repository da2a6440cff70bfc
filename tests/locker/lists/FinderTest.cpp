// The application finder: installed applications listed, ticked, written back.
#include "ListsFixture.h"
#include "tests/desktop/InstalledEntry.h"
#include "tests/support/CellTip.h"

#include "locker/appfinder/ApplicationFinder.h"
#include "platform/testing/UserClick.h"
#include "platform/ui/EditField.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/PushButton.h"

#include <filesystem>

namespace {

using liststest::ListsTest;
using liststest::Record;
using locker::ApplicationFinder;
using CellKind = platform::ListBox::CellKind;

constexpr int kPatienceMs = 10000;

class FinderTest : public ListsTest {
 protected:
  // Presses "List" and waits for the search to end.
  ApplicationFinder& openFinder() {
    platform::testing::clickLikeUser(*protect().finderButton);
    ApplicationFinder& finder = ApplicationFinder::instance();
    EXPECT_TRUE(platform::testing::pumpUntil([&] { return !finder.searching(); }, kPatienceMs));
    return finder;
  }

  static int finderRow(const ApplicationFinder& finder, const QString& name) {
    for (int row = 0; row < finder.applicationList->ListCount(); ++row) {
      if (finder.applicationList->Cell(row, ApplicationFinder::kNameColumn) == name) return row;
    }
    return -1;
  }

  static bool ticked(const ApplicationFinder& finder, const QString& name) {
    return finder.applicationList->CellCheck(finderRow(finder, name),
                                             ApplicationFinder::kLockColumn);
  }

  static void tick(ApplicationFinder& finder, const QString& name, bool on) {
    finder.applicationList->SetCellCheck(finderRow(finder, name), ApplicationFinder::kLockColumn,
                                         on);
  }
};

TEST_F(FinderTest, FindsAnInstalledApplicationAndTickingItLocksIt) {
  InstalledEntry entry("vorsel-test-notes.desktop", {"Name=Inkwell Notes", "Exec=true"});
  ASSERT_TRUE(entry.seen());
  fill(*protect().lockListBox, {"Mail"});
  ApplicationFinder& finder = openFinder();

  const int row = finderRow(finder, "Inkwell Notes");
  ASSERT_GE(row, 0);
  platform::ListBox& list = *finder.applicationList;
  EXPECT_EQ(list.CellType(row, ApplicationFinder::kLockColumn), CellKind::CheckBox);
  EXPECT_FALSE(list.CellCheck(row, ApplicationFinder::kLockColumn));
  EXPECT_EQ(list.Cell(row, ApplicationFinder::kParentColumn), "applications");
  EXPECT_EQ(list.Cell(row, ApplicationFinder::kPathColumn).toStdString(),
            std::filesystem::canonical(entry.path()).string());
  EXPECT_TRUE(finder.stateField->Text().endsWith(
      QStringLiteral(" applications found, listing %1.").arg(list.ListCount())));
  EXPECT_TRUE(finder.selectAllButton->Enabled());
  EXPECT_FALSE(finder.busyWheel->Visible());
  EXPECT_EQ(finder.searchProgress->Value(), finder.searchProgress->Maximum());
  for (int at = 1; at < list.ListCount(); ++at) {
    EXPECT_LE(list.Cell(at - 1, 0).compare(list.Cell(at, 0), Qt::CaseInsensitive), 0)
        << "sorted by name";
  }

  tick(finder, "Inkwell Notes", true);
  platform::testing::clickLikeUser(*finder.closeButton);
  platform::testing::pumpEvents(0);

  EXPECT_FALSE(ApplicationFinder::exists());
  EXPECT_EQ(rows(*protect().lockListBox), QStringList({"Inkwell Notes", "Mail"}));
  EXPECT_EQ(stored().lockList, "Mail\tInkwell Notes\t");
  EXPECT_EQ(records(), (std::vector<Record>{{"Inkwell Notes", "List", "Locked"}}));
}

// A name too long for the Application column can still be read whole in
// its tip; a short one needs none.
TEST_F(FinderTest, ACutNameShowsWholeInItsTip) {
  const QString longName = "ImageMagick (color depth q16) Display Viewer";
  InstalledEntry cut("vorsel-test-magick.desktop", {"Name=" + longName.toStdString(), "Exec=true"});
  InstalledEntry whole("vorsel-test-ink.desktop", {"Name=Ink", "Exec=true"});
  ASSERT_TRUE(cut.seen() && whole.seen());
  ApplicationFinder& finder = openFinder();
  const int longRow = finderRow(finder, longName);
  const int shortRow = finderRow(finder, "Ink");
  ASSERT_GE(longRow, 0);
  ASSERT_GE(shortRow, 0);
  EXPECT_EQ(
      test_support::cellTip(*finder.applicationList, shortRow, ApplicationFinder::kNameColumn), "");
  EXPECT_EQ(test_support::cellTip(*finder.applicationList, longRow, ApplicationFinder::kNameColumn),
            longName);
}

TEST_F(FinderTest, ALockedApplicationStartsTickedAndUntickingUnlocksIt) {
  InstalledEntry entry("vorsel-test-notes.desktop", {"Name=Inkwell Notes", "Exec=true"});
  InstalledEntry other("vorsel-test-sketch.desktop", {"Name=Sketchbook", "Exec=true"});
  ASSERT_TRUE(entry.seen() && other.seen());
  fill(*protect().lockListBox, {"inkwell notes", "Sketchbook", "Mail"});
  ApplicationFinder& finder = openFinder();
  EXPECT_TRUE(ticked(finder, "Inkwell Notes")) << "letter case does not count";
  EXPECT_TRUE(ticked(finder, "Sketchbook"));

  tick(finder, "Inkwell Notes", false);
  platform::testing::clickLikeUser(*finder.closeButton);

  EXPECT_EQ(rows(*protect().lockListBox), QStringList({"Mail", "Sketchbook"}))
      << "applications still ticked keep their one row";
  EXPECT_EQ(records(), (std::vector<Record>{{"Inkwell Notes", "List", "Unlocked"}}));
  EXPECT_EQ(stored().lockList, "Sketchbook\tMail\t");
}

// A ticked application on the ignore list stops the whole write-back.
TEST_F(FinderTest, ATickedIgnoredApplicationIsRefused) {
  InstalledEntry entry("vorsel-test-notes.desktop", {"Name=Inkwell Notes", "Exec=true"});
  InstalledEntry other("vorsel-test-sketch.desktop", {"Name=Sketchbook", "Exec=true"});
  ASSERT_TRUE(entry.seen() && other.seen());
  fill(*protect().ignoreListBox, {"Sketchbook"});
  ApplicationFinder& finder = openFinder();
  tick(finder, "Inkwell Notes", true);
  tick(finder, "Sketchbook", true);
  app.settings().forgetUnsaved();

  platform::testing::clickLikeUser(*finder.closeButton);
  EXPECT_EQ(finder.stateField->Text(),
            "An item in the 'Ignore' list has been checked, please uncheck it!");
  EXPECT_TRUE(ApplicationFinder::exists());
  EXPECT_EQ(protect().lockListBox->ListCount(), 0);
  EXPECT_TRUE(records().empty());
  EXPECT_FALSE(app.settings().unsaved());

  tick(finder, "Sketchbook", false);
  platform::testing::clickLikeUser(*finder.closeButton);
  EXPECT_EQ(rows(*protect().lockListBox), QStringList({"Inkwell Notes"}));
  EXPECT_EQ(rows(*protect().ignoreListBox), QStringList({"Sketchbook"}));
  EXPECT_EQ(records(), (std::vector<Record>{{"Inkwell Notes", "List", "Locked"}}));
}

TEST_F(FinderTest, TheLockerAndUnstorableNamesAreNotListed) {
  InstalledEntry own("vorsel-test-own.desktop", {"Name=Vorsel", "Exec=true"});
  InstalledEntry tabbed("vorsel-test-tab.desktop", {"Name=Tab\\tbed", "Exec=true"});
  InstalledEntry separated("vorsel-test-del.desktop", {"Name=Sep<del>arated", "Exec=true"});
  InstalledEntry hidden("vorsel-test-hidden.desktop",
                        {"Name=Helper", "Exec=true", "NoDisplay=true"});
  ASSERT_TRUE(own.seen() && tabbed.seen() && separated.seen() && hidden.seen());
  ApplicationFinder& finder = openFinder();
  EXPECT_EQ(finderRow(finder, "Vorsel"), -1);
  EXPECT_EQ(finderRow(finder, "Tab\tbed"), -1);
  EXPECT_EQ(finderRow(finder, "Sep<del>arated"), -1);
  EXPECT_EQ(finderRow(finder, "Helper"), -1);
  EXPECT_EQ(finder.searchProgress->Value(), finder.searchProgress->Maximum())
      << "they count as searched";
}

// With "Protect Vorsel" on, the terminal keeps its lock state: no check box,
// Select All passes it by, and Close leaves it as it was.
TEST_F(FinderTest, ProtectedToolsKeepTheirState) {
  InstalledEntry terminal("vorsel-test-term.desktop",
                          {"Name=Terminal", "Exec=true", "Categories=System;TerminalEmulator;"});
  InstalledEntry shell("vorsel-test-shell.desktop",
                       {"Name=Shell Window", "Exec=true", "Categories=System;TerminalEmulator;"});
  InstalledEntry notes("vorsel-test-notes.desktop", {"Name=Inkwell Notes", "Exec=true"});
  ASSERT_TRUE(terminal.seen() && shell.seen() && notes.seen());
  setProtect(true);
  fill(*protect().lockListBox, {"Terminal"});
  ApplicationFinder& finder = openFinder();
  platform::ListBox& list = *finder.applicationList;
  const int term = finderRow(finder, "Terminal");
  ASSERT_GE(term, 0);
  EXPECT_NE(list.CellType(term, ApplicationFinder::kLockColumn), CellKind::CheckBox);
  EXPECT_NE(list.CellType(finderRow(finder, "Shell Window"), ApplicationFinder::kLockColumn),
            CellKind::CheckBox)
      << "a terminal emulator by its category";
  EXPECT_TRUE(ticked(finder, "Terminal")) << "carried unseen";

  platform::testing::clickLikeUser(*finder.selectAllButton);
  EXPECT_EQ(finder.selectAllButton->Caption(), "Deselect");
  EXPECT_TRUE(ticked(finder, "Inkwell Notes"));
  EXPECT_FALSE(ticked(finder, "Shell Window"));
  platform::testing::clickLikeUser(*finder.selectAllButton);
  EXPECT_EQ(finder.selectAllButton->Caption(), "Select All");
  EXPECT_FALSE(ticked(finder, "Inkwell Notes"));
  EXPECT_TRUE(ticked(finder, "Terminal"));

  platform::testing::clickLikeUser(*finder.closeButton);
  EXPECT_EQ(rows(*protect().lockListBox), QStringList({"Terminal"}));
  EXPECT_TRUE(records().empty());
}

TEST_F(FinderTest, WithoutProtectTheToolsHaveCheckBoxes) {
  InstalledEntry terminal("vorsel-test-term.desktop",
                          {"Name=Terminal", "Exec=true", "Categories=System;TerminalEmulator;"});
  ASSERT_TRUE(terminal.seen());
  ApplicationFinder& finder = openFinder();
  EXPECT_EQ(finder.applicationList->CellType(finderRow(finder, "Terminal"),
                                             ApplicationFinder::kLockColumn),
            CellKind::CheckBox);
  platform::testing::clickLikeUser(*finder.closeButton);
}

// Close before the search has listed anything: applications not listed yet
// keep their lock state.
TEST_F(FinderTest, CloseStopsTheSearch) {
  InstalledEntry entry("vorsel-test-notes.desktop", {"Name=Inkwell Notes", "Exec=true"});
  ASSERT_TRUE(entry.seen());
  fill(*protect().lockListBox, {"Inkwell Notes"});
  app.settings().forgetUnsaved();
  platform::testing::clickLikeUser(*protect().finderButton);
  ApplicationFinder& finder = ApplicationFinder::instance();
  ASSERT_TRUE(finder.searching());
  EXPECT_TRUE(finder.busyWheel->Visible());
  EXPECT_FALSE(finder.selectAllButton->Enabled());

  platform::testing::clickLikeUser(*finder.closeButton);
  platform::testing::pumpEvents(0);
  EXPECT_FALSE(ApplicationFinder::exists());
  EXPECT_EQ(rows(*protect().lockListBox), QStringList({"Inkwell Notes"}));
  EXPECT_TRUE(records().empty());
  EXPECT_TRUE(app.settings().unsaved()) << "written back all the same";
}

}  // namespace
