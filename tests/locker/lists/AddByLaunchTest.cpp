// "Lock/Ignore by launch:": launched applications offered in the pop-up.
#include "ListsFixture.h"

#include "platform/testing/UserClick.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"

namespace {

using liststest::ListsTest;
using liststest::Record;

class AddByLaunchTest : public ListsTest {
 protected:
  QStringList offers() const {
    QStringList texts;
    for (int row = 0; row < win().launchOffers->ListCount(); ++row) {
      texts << win().launchOffers->List(row);
    }
    return texts;
  }

  bool otherWaysEnabled() const {
    const bool browse = win().browseButton->Enabled();
    EXPECT_EQ(win().finderButton->Enabled(), browse);
    EXPECT_EQ(win().lockAllBox->Enabled(), browse);
    return browse;
  }
};

TEST_F(AddByLaunchTest, TheBoxSwitchesTheModeAndTheOtherWays) {
  win().byLaunchBox->SetValue(true);
  EXPECT_TRUE(app.settings().value().addingByLaunch);
  EXPECT_FALSE(otherWaysEnabled());
  EXPECT_EQ(offers(), QStringList({"Empty"}));

  win().offerLaunchedApplication("Safari");
  win().byLaunchBox->SetValue(false);
  EXPECT_FALSE(app.settings().value().addingByLaunch);
  EXPECT_TRUE(otherWaysEnabled());
  EXPECT_EQ(offers(), QStringList({"Empty"})) << "pending offers go with the mode";
  EXPECT_EQ(win().launchOffers->ListIndex(), 0);
  EXPECT_EQ(records(), (std::vector<Record>{{"Vorsel", "None", "Add Locks On"},
                                            {"Vorsel", "None", "Add Locks Off"}}));
}

// Each application is offered once, in launch order, the oldest selected.
TEST_F(AddByLaunchTest, LaunchesAreOfferedOnce) {
  win().byLaunchBox->SetValue(true);
  win().offerLaunchedApplication("Safari");
  EXPECT_EQ(offers(), QStringList({"Safari"})) << "the first offer replaces the placeholder";
  win().offerLaunchedApplication("Mail");
  win().offerLaunchedApplication("safari");
  win().offerLaunchedApplication("Mail");
  EXPECT_EQ(offers(), QStringList({"Safari", "Mail"}));
  EXPECT_EQ(win().launchOffers->ListIndex(), 0);
}

TEST_F(AddByLaunchTest, ListedAndUnstorableNamesAreNotOffered) {
  fill(*win().lockListBox, {"Safari"});
  fill(*win().ignoreListBox, {"Finder"});
  win().offerLaunchedApplication("Mail");
  EXPECT_EQ(offers(), QStringList({"Empty"})) << "the mode is off";

  win().byLaunchBox->SetValue(true);
  const std::string refused[] = {"safari",         "FINDER",     "",
                                 "Tab\tbed",       "Line\nfeed", "Car\rriage",
                                 "Sep<del>arated", "Bell\x07",   "Empty"};
  for (const std::string& name : refused) win().offerLaunchedApplication(name);
  EXPECT_EQ(offers(), QStringList({"Empty"}));
}

TEST_F(AddByLaunchTest, AddPutsTheSelectedOfferOnAList) {
  win().byLaunchBox->SetValue(true);
  win().offerLaunchedApplication("Safari");
  win().offerLaunchedApplication("Mail");
  app.eventLog().clear();

  win().stateTimer_Action();
  ASSERT_TRUE(win().lockButton->Enabled());
  platform::testing::clickLikeUser(*win().lockButton);
  EXPECT_EQ(rows(*win().lockListBox), QStringList({"Safari"}));
  EXPECT_EQ(offers(), QStringList({"Mail"}));
  EXPECT_EQ(win().launchOffers->ListIndex(), 0);
  EXPECT_EQ(stored().lockList, "Safari\t");

  platform::testing::clickLikeUser(*win().ignoreButton);
  EXPECT_EQ(rows(*win().ignoreListBox), QStringList({"Mail"}));
  EXPECT_EQ(offers(), QStringList({"Empty"}));
  EXPECT_EQ(stored().ignoreList, "Mail\t");
  EXPECT_EQ(records(),
            (std::vector<Record>{{"Safari", "None", "Locked"}, {"Mail", "None", "Ignore on"}}));

  win().stateTimer_Action();
  EXPECT_FALSE(win().lockButton->Enabled()) << "nothing left to add";
  EXPECT_FALSE(win().ignoreButton->Enabled());

  // Once listed, a launch is offered no more.
  win().offerLaunchedApplication("Safari");
  EXPECT_EQ(offers(), QStringList({"Empty"}));
}

TEST_F(AddByLaunchTest, AddWithNothingOfferedOrAlreadyListedAddsNothing) {
  win().byLaunchBox->SetValue(true);
  app.eventLog().clear();
  platform::testing::clickLikeUser(*win().lockButton);
  EXPECT_EQ(win().lockListBox->ListCount(), 0) << "the placeholder is no application";

  win().offerLaunchedApplication("Terminal");
  // Listed some other way while the offer waited.
  fill(*win().lockListBox, {"Terminal"});
  platform::testing::clickLikeUser(*win().ignoreButton);
  EXPECT_EQ(win().ignoreListBox->ListCount(), 0);
  EXPECT_EQ(rows(*win().lockListBox), QStringList({"Terminal"}));
  EXPECT_EQ(offers(), QStringList({"Empty"}));
  EXPECT_TRUE(records().empty());
}

TEST_F(AddByLaunchTest, LoggingOffStillSaves) {
  app.settings().edit([&](locker::LockerSettings& s) { s.logOn = false; });
  win().byLaunchBox->SetValue(true);
  win().offerLaunchedApplication("Safari");
  platform::testing::clickLikeUser(*win().lockButton);
  EXPECT_EQ(stored().lockList, "Safari\t");
  EXPECT_EQ(app.eventLog().text(), "");
}

// A window built while the mode is on (the last one was closed) shows it.
TEST_F(AddByLaunchTest, ANewWindowShowsTheModeStillOn) {
  win().byLaunchBox->SetValue(true);
  win().Close();
  platform::testing::pumpEvents(0);
  app.eventLog().clear();
  {
    platform::testing::DialogResponderScope building;
    win();
  }
  EXPECT_TRUE(win().byLaunchBox->Value());
  EXPECT_FALSE(otherWaysEnabled());
  EXPECT_TRUE(records().empty());
  win().offerLaunchedApplication("Safari");
  EXPECT_EQ(offers(), QStringList({"Safari"}));
  win().byLaunchBox->SetValue(false);
  EXPECT_FALSE(app.settings().value().addingByLaunch);
}

}  // namespace
