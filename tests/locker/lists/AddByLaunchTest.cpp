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
    for (int row = 0; row < protect().launchOffers->ListCount(); ++row) {
      texts << protect().launchOffers->List(row);
    }
    return texts;
  }

  bool otherWaysEnabled() const {
    const bool browse = protect().browseButton->Enabled();
    EXPECT_EQ(protect().finderButton->Enabled(), browse);
    EXPECT_EQ(protect().lockAllBox->Enabled(), browse);
    return browse;
  }
};

TEST_F(AddByLaunchTest, TheBoxSwitchesTheModeAndTheOtherWays) {
  protect().byLaunchBox->SetValue(true);
  EXPECT_TRUE(app.settings().value().addingByLaunch);
  EXPECT_FALSE(otherWaysEnabled());
  EXPECT_EQ(offers(), QStringList({"Empty"}));

  protect().offerLaunchedApplication("Safari");
  protect().byLaunchBox->SetValue(false);
  EXPECT_FALSE(app.settings().value().addingByLaunch);
  EXPECT_TRUE(otherWaysEnabled());
  EXPECT_EQ(offers(), QStringList({"Empty"})) << "pending offers go with the mode";
  EXPECT_EQ(protect().launchOffers->ListIndex(), 0);
  EXPECT_EQ(records(), (std::vector<Record>{{"Vorsel", "None", "Add Locks On"},
                                            {"Vorsel", "None", "Add Locks Off"}}));
}

// Each application is offered once, in launch order, the oldest selected.
TEST_F(AddByLaunchTest, LaunchesAreOfferedOnce) {
  protect().byLaunchBox->SetValue(true);
  protect().offerLaunchedApplication("Safari");
  EXPECT_EQ(offers(), QStringList({"Safari"})) << "the first offer replaces the placeholder";
  protect().offerLaunchedApplication("Mail");
  protect().offerLaunchedApplication("safari");
  protect().offerLaunchedApplication("Mail");
  EXPECT_EQ(offers(), QStringList({"Safari", "Mail"}));
  EXPECT_EQ(protect().launchOffers->ListIndex(), 0);
}

TEST_F(AddByLaunchTest, ListedAndUnstorableNamesAreNotOffered) {
  fill(*protect().lockListBox, {"Safari"});
  fill(*protect().ignoreListBox, {"Finder"});
  protect().offerLaunchedApplication("Mail");
  EXPECT_EQ(offers(), QStringList({"Empty"})) << "the mode is off";

  protect().byLaunchBox->SetValue(true);
  const std::string refused[] = {"safari",         "FINDER",     "",
                                 "Tab\tbed",       "Line\nfeed", "Car\rriage",
                                 "Sep<del>arated", "Bell\x07",   "Empty"};
  for (const std::string& name : refused) protect().offerLaunchedApplication(name);
  EXPECT_EQ(offers(), QStringList({"Empty"}));
}

TEST_F(AddByLaunchTest, AddPutsTheSelectedOfferOnAList) {
  protect().byLaunchBox->SetValue(true);
  protect().offerLaunchedApplication("Safari");
  protect().offerLaunchedApplication("Mail");
  app.eventLog().clear();

  win().stateTimer_Action();
  ASSERT_TRUE(protect().lockButton->Enabled());
  platform::testing::clickLikeUser(*protect().lockButton);
  EXPECT_EQ(rows(*protect().lockListBox), QStringList({"Safari"}));
  EXPECT_EQ(offers(), QStringList({"Mail"}));
  EXPECT_EQ(protect().launchOffers->ListIndex(), 0);
  EXPECT_EQ(stored().lockList, "Safari\t");

  platform::testing::clickLikeUser(*protect().ignoreButton);
  EXPECT_EQ(rows(*protect().ignoreListBox), QStringList({"Mail"}));
  EXPECT_EQ(offers(), QStringList({"Empty"}));
  EXPECT_EQ(stored().ignoreList, "Mail\t");
  EXPECT_EQ(records(),
            (std::vector<Record>{{"Safari", "None", "Locked"}, {"Mail", "None", "Ignore on"}}));

  win().stateTimer_Action();
  EXPECT_FALSE(protect().lockButton->Enabled()) << "nothing left to add";
  EXPECT_FALSE(protect().ignoreButton->Enabled());

  // Once listed, a launch is offered no more.
  protect().offerLaunchedApplication("Safari");
  EXPECT_EQ(offers(), QStringList({"Empty"}));
}

TEST_F(AddByLaunchTest, AddWithNothingOfferedOrAlreadyListedAddsNothing) {
  protect().byLaunchBox->SetValue(true);
  app.eventLog().clear();
  platform::testing::clickLikeUser(*protect().lockButton);
  EXPECT_EQ(protect().lockListBox->ListCount(), 0) << "the placeholder is no application";

  protect().offerLaunchedApplication("Terminal");
  // Listed some other way while the offer waited.
  fill(*protect().lockListBox, {"Terminal"});
  platform::testing::clickLikeUser(*protect().ignoreButton);
  EXPECT_EQ(protect().ignoreListBox->ListCount(), 0);
  EXPECT_EQ(rows(*protect().lockListBox), QStringList({"Terminal"}));
  EXPECT_EQ(offers(), QStringList({"Empty"}));
  EXPECT_TRUE(records().empty());
}

TEST_F(AddByLaunchTest, LoggingOffStillSaves) {
  app.settings().edit([&](locker::LockerSettings& s) { s.logOn = false; });
  protect().byLaunchBox->SetValue(true);
  protect().offerLaunchedApplication("Safari");
  platform::testing::clickLikeUser(*protect().lockButton);
  EXPECT_EQ(stored().lockList, "Safari\t");
  EXPECT_EQ(app.eventLog().text(), "");
}

// A window built while the mode is on (the last one was closed) shows it.
TEST_F(AddByLaunchTest, ANewWindowShowsTheModeStillOn) {
  protect().byLaunchBox->SetValue(true);
  win().Close();
  platform::testing::pumpEvents(0);
  app.eventLog().clear();
  {
    platform::testing::DialogResponderScope building;
    win();
  }
  EXPECT_TRUE(protect().byLaunchBox->Value());
  EXPECT_FALSE(otherWaysEnabled());
  EXPECT_TRUE(records().empty());
  protect().offerLaunchedApplication("Safari");
  EXPECT_EQ(offers(), QStringList({"Safari"}));
  protect().byLaunchBox->SetValue(false);
  EXPECT_FALSE(app.settings().value().addingByLaunch);
}

}  // namespace
