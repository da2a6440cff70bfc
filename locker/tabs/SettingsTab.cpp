// The Settings tab's controls and how they follow the settings.
#include "locker/tabs/SettingsTab.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/PageControls.h"
#include "locker/windowbase/ControlFont.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/StatusItem.h"
#include "platform/ui/TabPanel.h"

#include <QString>

namespace locker {
using platform::Rect;

SettingsTab::SettingsTab(MainWin& win) : win_(win) {
  platform::Container& settings = win.tabs->Page(MainWin::kSettingsTab);
  startAtLoginBox = checkBox(settings, "startAtLoginBox", Rect{40, 60, 149, 20},
                             "Start Vorsel at login", "Ticked starts Vorsel at login");
  disableLocksBox = checkBox(settings, "disableLocksBox", Rect{40, 150, 150, 20}, "Disable Locks",
                             "Ticked disables Vorsel without quitting");
  changePasswordButton = placeSystemControl<platform::PushButton>(
      settings, "changePasswordButton", Rect{40, 300, 120, 20}, QStringLiteral("Change Password"));
  changePasswordButton->SetHelpTag("Click to change the password");
  protectBox = checkBox(settings, "protectBox", Rect{40, 120, 150, 20}, "Protect Vorsel",
                        "Ticked blocks Activity Monitor and Terminal applications");
  hideAtLaunchBox = checkBox(settings, "hideAtLaunchBox", Rect{40, 90, 150, 20}, "Hide at launch",
                             "Ticked automatically hides Vorsel at launch.\r");
  idleLockBox =
      new platform::CheckBox(settings, QStringLiteral("idleLockBox"), Rect{40, 180, 149, 20},
                             QStringLiteral("Timeout idle locks"));
  idleLockBox->SetHelpTag("Ticked turns timing out on, unclicked turns it off.");
  timeoutSlider =
      new platform::Slider(settings, QStringLiteral("timeoutSlider"), Rect{260, 185, 120, 16});
  timeoutSlider->SetMinimum(1);
  timeoutSlider->SetMaximum(60);
  timeoutSlider->SetValue(1);
  timeoutSlider->SetLineStep(1);
  timeoutSlider->SetPageStep(5);
  timeoutSlider->SetLiveScroll(false);
  timeoutSlider->SetEnabled(false);
  timeoutSlider->SetHelpTag("Select the timeout period to a maximum of one hour.");
  timeoutMinutesText = new platform::StaticText(settings, QStringLiteral("timeoutMinutesText"),
                                                Rect{202, 180, 54, 20}, QStringLiteral("1 mins"));
  setTimer(timeoutProgressTimer, platform::Timer::kModeMultiple, 1000);

  startAtLoginBox->Action = [this] { startAtLoginBox_Action(); };
  disableLocksBox->Action = [this] { disableLocksBox_Action(); };
  changePasswordButton->Action = [this] { changePasswordButton_Action(); };
  hideAtLaunchBox->Action = [this] { hideAtLaunchBox_Action(); };
  protectBox->Action = [this] { protectBox_Action(); };
  idleLockBox->Action = [this] { idleLockBox_Action(); };
  timeoutSlider->ValueChanged = [this] { timeoutSlider_ValueChanged(); };
  timeoutSlider->Open = [this] { timeoutSlider_Open(); };
  timeoutProgressTimer.Action = [this] { timeoutProgressTimer_Action(); };
}

void SettingsTab::fillFromSettings() {
  changePasswordButton->SetEnabled(true);
  startAtLoginBox->SetEnabled(true);
  protectBox->SetEnabled(true);
  idleLockBox->SetEnabled(true);
  hideAtLaunchBox->SetEnabled(platform::StatusItem::available());
}

void SettingsTab::fillSwitches() {
  const LockerSettings& held = LockerProgram::current().settings().value();
  startAtLoginBox->SetValue(held.startAtLogin);
  disableLocksBox->SetValue(held.locksDisabled);
  protectBox->SetValue(held.protectLocker);
  hideAtLaunchBox->SetValue(held.hideAtLaunch == 1);
  idleLockBox->SetValue(held.idleTimeoutOn);
  timeoutSlider->SetEnabled(held.idleTimeoutOn);
  // Off, the slider rests at its lowest value.
  timeoutSlider->SetValue(held.idleTimeoutOn ? held.idleTimeoutMinutes : 0);
}

void SettingsTab::refreshState() {
  protectBox->SetEnabled(!LockerProgram::current().settings().value().lockAll);
}

}  // namespace locker
