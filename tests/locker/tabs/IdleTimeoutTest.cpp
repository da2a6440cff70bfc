#include "SettingsFixture.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StaticText.h"

namespace {

using platform::Timer;
using settingstest::SettingsTest;

class IdleTimeoutTest : public SettingsTest {};

TEST_F(IdleTimeoutTest, TickingAsksForCautionFirst) {
  locker::SettingsTab& settingsTab = mainWin().tab<locker::SettingsTab>();
  dialogs.answerButton("Cancel");
  settingsTab.idleLockBox->SetValue(true);
  ASSERT_EQ(dialogs.requests().size(), 1u);
  const platform::DialogRequest& caution = dialogs.requests()[0];
  EXPECT_EQ(caution.icon, platform::DialogIcon::Caution);
  EXPECT_EQ(caution.text, "Please use with caution!");
  EXPECT_EQ(caution.explanation,
            "Using this setting can cause timed out applications to close losing any unsaved "
            "changes.");
  EXPECT_EQ(caution.buttons, (QStringList{"OK", "Cancel"}));
  EXPECT_FALSE(settingsTab.idleLockBox->Value()) << "Cancel unticks the box";
  EXPECT_FALSE(settingsTab.timeoutSlider->Enabled());
  EXPECT_FALSE(app.settings().value().idleTimeoutOn);

  dialogs.answerButton("OK");
  settingsTab.idleLockBox->SetValue(true);
  EXPECT_TRUE(settingsTab.timeoutSlider->Enabled());
  EXPECT_TRUE(app.settings().value().idleTimeoutOn);
  EXPECT_EQ(locker::idleTimeout().Mode(), Timer::kModeOff) << "nothing counts before an unlock";
  EXPECT_FALSE(app.settings().unsaved()) << "the time-out is never stored";
}

// A count under way never fires once the box is unticked.
TEST_F(IdleTimeoutTest, UntickingStopsACountForGood) {
  locker::SettingsTab& settingsTab = mainWin().tab<locker::SettingsTab>();
  dialogs.answerButton("OK");
  settingsTab.idleLockBox->SetValue(true);
  int fired = 0;
  locker::idleTimeout().Action = [&fired] { ++fired; };
  locker::idleTimeout().SetPeriod(20);
  locker::idleTimeout().SetMode(Timer::kModeSingle);  // as an unlock starts it

  settingsTab.idleLockBox->SetValue(false);
  EXPECT_EQ(locker::idleTimeout().Mode(), Timer::kModeOff);
  EXPECT_FALSE(settingsTab.timeoutSlider->Enabled());
  EXPECT_FALSE(app.settings().value().idleTimeoutOn);
  platform::testing::pumpEvents(100);
  EXPECT_EQ(fired, 0);
}

TEST_F(IdleTimeoutTest, TheSliderSetsTheLengthTextAndBar) {
  locker::MainWin& win = mainWin();
  locker::SettingsTab& settingsTab = win.tab<locker::SettingsTab>();
  // As built: one minute, before anyone moved the slider.
  EXPECT_EQ(settingsTab.timeoutMinutesText->Text(), "1 mins");
  EXPECT_EQ(locker::idleTimeout().Period(), 60000);
  EXPECT_EQ(win.timeoutProgress->Maximum(), 60);

  struct Case {
    int minutes;
    const char* text;
    int periodMs;
    int barMaximum;
  };
  for (const Case& c : {Case{60, "60 mins", 3600000, 3600}, Case{7, "7 mins", 420000, 420},
                        Case{1, "1 mins", 60000, 60}}) {
    settingsTab.timeoutSlider->SetValue(c.minutes);  // by code, while the slider is disabled
    EXPECT_EQ(settingsTab.timeoutMinutesText->Text(), c.text);
    EXPECT_EQ(app.settings().value().idleTimeoutMinutes, c.minutes);
    EXPECT_EQ(locker::idleTimeout().Period(), c.periodMs);
    EXPECT_EQ(win.timeoutProgress->Maximum(), c.barMaximum);
  }
}

TEST_F(IdleTimeoutTest, FillingTheWindowShowsNoDialogAndChangesNothing) {
  app.settings().edit([&](locker::LockerSettings& s) {
    s.idleTimeoutOn = true;
    s.idleTimeoutMinutes = 15;
  });
  locker::SettingsTab& settingsTab = mainWin().tab<locker::SettingsTab>();
  EXPECT_TRUE(settingsTab.idleLockBox->Value());
  EXPECT_TRUE(settingsTab.timeoutSlider->Enabled());
  EXPECT_EQ(settingsTab.timeoutSlider->Value(), 15);
  EXPECT_EQ(settingsTab.timeoutMinutesText->Text(), "15 mins");
  EXPECT_EQ(locker::idleTimeout().Period(), 15 * 60000);
  EXPECT_TRUE(dialogs.requests().empty());
}

// The bar counts the seconds of a running count, and only those.
TEST_F(IdleTimeoutTest, TheBarCountsSecondsWhileTheTimeOutCounts) {
  locker::MainWin& win = mainWin();
  locker::SettingsTab& settingsTab = win.tab<locker::SettingsTab>();
  settingsTab.timeoutProgressTimer.fireNow();
  EXPECT_EQ(win.timeoutProgress->Value(), 0);
  locker::idleTimeout().SetMode(Timer::kModeSingle);
  settingsTab.timeoutProgressTimer.fireNow();
  settingsTab.timeoutProgressTimer.fireNow();
  EXPECT_EQ(win.timeoutProgress->Value(), 2);
  locker::idleTimeout().SetMode(Timer::kModeOff);
  settingsTab.timeoutProgressTimer.fireNow();
  EXPECT_EQ(win.timeoutProgress->Value(), 2);
}

}  // namespace
