// "Lock all applications" and its caution.
#include "ListsFixture.h"

#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"

namespace {

using liststest::ListsTest;
using liststest::Record;

const QString kCaution =
    "Please use this setting with caution as required applications might easily be blocked!";

class LockAllTest : public ListsTest {
 protected:
  // The three ways of building the lists that lock-all mode switches off.
  bool listBuildingEnabled() {
    const bool applist = protect().finderButton->Enabled();
    EXPECT_EQ(protect().launchOffers->Enabled(), applist);
    EXPECT_EQ(protect().byLaunchBox->Enabled(), applist);
    return applist;
  }
};

TEST_F(LockAllTest, ConfirmedTickLocksAllAndUntickEndsIt) {
  fill(*protect().ignoreListBox, {"Finder"});
  dialogs.answerButton("OK");
  protect().lockAllBox->SetValue(true);

  ASSERT_EQ(dialogs.requests().size(), 1u);
  const platform::DialogRequest& caution = dialogs.requests()[0];
  EXPECT_EQ(caution.kind, platform::DialogKind::MessageDialog);
  EXPECT_EQ(caution.icon, platform::DialogIcon::Caution);
  EXPECT_EQ(caution.text, kCaution);
  EXPECT_EQ(caution.explanation,
            "Ensure you 'Ignore' all the processes you might require while blocking is "
            "activated.");
  EXPECT_EQ(caution.buttons, QStringList({"OK", "Cancel"}));

  EXPECT_TRUE(app.settings().value().lockAll);
  EXPECT_EQ(rows(*protect().ignoreListBox), QStringList({"Finder", "Vorsel"}));
  EXPECT_FALSE(listBuildingEnabled());
  EXPECT_EQ(records(), (std::vector<Record>{{"Vorsel", "None", "Lock All On"}}));
  EXPECT_TRUE(stored().lockAll);
  EXPECT_EQ(stored().ignoreList, "Finder\tVorsel\t");

  protect().lockAllBox->SetValue(false);
  EXPECT_EQ(dialogs.requests().size(), 1u) << "un-ticking asks nothing";
  EXPECT_FALSE(app.settings().value().lockAll);
  EXPECT_EQ(rows(*protect().ignoreListBox), QStringList({"Finder"}));
  EXPECT_TRUE(listBuildingEnabled());
  EXPECT_EQ(records().back(), (Record{"Vorsel", "None", "Lock All Off"}));
  EXPECT_FALSE(stored().lockAll);
  EXPECT_EQ(stored().ignoreList, "Finder\t");
}

TEST_F(LockAllTest, CancelledTickChangesNothing) {
  fill(*protect().ignoreListBox, {"Finder"});
  app.settings().forgetUnsaved();
  dialogs.answerButton("Cancel");
  protect().lockAllBox->SetValue(true);

  EXPECT_EQ(dialogs.texts(), QStringList({kCaution}));
  EXPECT_FALSE(protect().lockAllBox->Value());
  EXPECT_FALSE(app.settings().value().lockAll);
  EXPECT_EQ(rows(*protect().ignoreListBox), QStringList({"Finder"}));
  EXPECT_TRUE(listBuildingEnabled());
  EXPECT_TRUE(records().empty());
  EXPECT_FALSE(app.settings().unsaved()) << "nothing written back";
}

// Lock-all mode ends with the box, even when its entry went some other way,
// and takes every copy of the entry, whatever its letter case.
TEST_F(LockAllTest, UntickRemovesEveryOwnEntry) {
  app.settings().edit([&](locker::LockerSettings& s) { s.lockAll = true; });
  fill(*protect().ignoreListBox, {"vorsel", "Finder", "VORSEL"});
  {
    const locker::FlagScope filling = win().fillingScope();
    protect().lockAllBox->SetValue(true);
  }

  protect().lockAllBox->SetValue(false);
  EXPECT_EQ(rows(*protect().ignoreListBox), QStringList({"Finder"}));
  EXPECT_FALSE(app.settings().value().lockAll);
  EXPECT_EQ(records(), (std::vector<Record>{{"Vorsel", "None", "Lock All Off"}}));
}

TEST_F(LockAllTest, FillingTheWindowNeverAsks) {
  app.settings().setLoading(true);
  protect().lockAllBox->SetValue(true);
  app.settings().setLoading(false);
  EXPECT_TRUE(dialogs.requests().empty());
  EXPECT_FALSE(app.settings().value().lockAll);
  EXPECT_EQ(protect().ignoreListBox->ListCount(), 0);
  EXPECT_TRUE(records().empty());
  EXPECT_FALSE(listBuildingEnabled()) << "the controls follow the box";

  // A window built over lock-all mode shows it without asking again.
  win().Close();
  platform::testing::pumpEvents(0);
  app.settings().edit([&](locker::LockerSettings& s) {
    s.lockAll = true;
    s.ignoreList = "Vorsel\t";
  });
  {
    platform::testing::DialogResponderScope building;
    win();
    EXPECT_FALSE(building.texts().contains(kCaution));
  }
  EXPECT_TRUE(protect().lockAllBox->Value());
  EXPECT_FALSE(listBuildingEnabled());
  EXPECT_EQ(rows(*protect().ignoreListBox), QStringList({"Vorsel"}));
  EXPECT_TRUE(records().empty());
}

TEST_F(LockAllTest, LoggingOffWritesNoRecord) {
  app.settings().edit([&](locker::LockerSettings& s) { s.logOn = false; });
  dialogs.answerButton("OK");
  protect().lockAllBox->SetValue(true);
  protect().lockAllBox->SetValue(false);
  EXPECT_EQ(app.eventLog().text(), "");
  EXPECT_FALSE(app.settings().value().lockAll);
}

}  // namespace
