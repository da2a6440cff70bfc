// The idle time-out's controls on the Settings tab and the window-level bar
// that counts the idle seconds.
#include "locker/launch/IdleTimeout.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/tabs/SettingsTab.h"
#include "locker/windowbase/CautionDialog.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StaticText.h"

namespace locker {
namespace {

constexpr int kMillisecondsPerMinute = 60000;
constexpr int kSecondsPerMinute = 60;

}  // namespace

void SettingsTab::idleLockBox_Action() {
  LockerProgram& app = LockerProgram::current();
  if (win_.filling()) return;
  if (idleLockBox->Value()) {
    if (cautionAccepted(win_, QStringLiteral("Please use with caution!"),
                        QStringLiteral("Using this setting can cause timed out applications to "
                                       "close losing any unsaved changes."))) {
      // Nothing counts yet: the next unlock starts the time-out.
      timeoutSlider->SetEnabled(true);
      app.settings().edit([](LockerSettings& s) { s.idleTimeoutOn = true; });
    } else {
      idleLockBox->SetValue(false);  // runs the unticked branch below
      app.settings().edit([](LockerSettings& s) { s.idleTimeoutOn = false; });
    }
    return;
  }
  // A count under way never fires after this.
  idleTimeout().SetMode(platform::Timer::kModeOff);
  timeoutSlider->SetEnabled(false);
  app.settings().edit([](LockerSettings& s) { s.idleTimeoutOn = false; });
}

// The text, the timer's period and the bar's length follow the minutes. A
// time-out that counts starts again from the new length.
void SettingsTab::showMinutes(int minutes) {
  timeoutMinutesText->SetText(QStringLiteral("%1 mins").arg(minutes));
  idleTimeout().SetPeriod(minutes * kMillisecondsPerMinute);
  win_.timeoutProgress->SetMaximum(minutes * kSecondsPerMinute);
}

void SettingsTab::timeoutSlider_ValueChanged() {
  const int minutes = timeoutSlider->Value();
  showMinutes(minutes);
  LockerProgram::current().settings().edit(
      [minutes](LockerSettings& s) { s.idleTimeoutMinutes = minutes; });
}

void SettingsTab::timeoutSlider_Open() { showMinutes(timeoutSlider->Value()); }

void SettingsTab::timeoutProgressTimer_Action() {
  if (idleTimeout().Mode() == platform::Timer::kModeSingle)
    win_.timeoutProgress->SetValue(win_.timeoutProgress->Value() + 1);
}

}  // namespace locker
