#pragma once

#include "locker/mainwindow/MainWinTab.h"
#include "platform/core/Timer.h"

namespace platform {
class CheckBox;
class PushButton;
class Slider;
class StaticText;
}  // namespace platform

namespace locker {

class MainWin;

// The main window's Settings tab: start at login, hide at launch, "Protect
// Vorsel", disable locks, the idle time-out with its minutes, and the password
// change. Its timer moves the window's time-out bar. The controls belong to
// the window's Settings page.
class SettingsTab : public MainWinTab {
 public:
  // Places the controls on the window's Settings page.
  explicit SettingsTab(MainWin& win);

  void fillFromSettings() override;
  void fillSwitches() override;
  // "Protect Vorsel" is off limits while every application is locked.
  void refreshState() override;

  platform::CheckBox* startAtLoginBox = nullptr;  // "Start Vorsel at login"
  platform::CheckBox* hideAtLaunchBox = nullptr;  // "Hide at launch"
  platform::CheckBox* protectBox = nullptr;       // "Protect Vorsel"
  platform::CheckBox* disableLocksBox = nullptr;  // "Disable Locks"
  platform::CheckBox* idleLockBox = nullptr;      // "Timeout idle locks"
  platform::StaticText* timeoutMinutesText = nullptr;
  platform::Slider* timeoutSlider = nullptr;             // time-out minutes
  platform::PushButton* changePasswordButton = nullptr;  // "Change Password"

  platform::Timer timeoutProgressTimer;  // 1 s: time-out progress

  // ---- Handlers ----
  void startAtLoginBox_Action();
  void disableLocksBox_Action();
  void changePasswordButton_Action();
  void hideAtLaunchBox_Action();
  void protectBox_Action();
  void idleLockBox_Action();
  void timeoutSlider_ValueChanged();
  void timeoutSlider_Open();
  void timeoutProgressTimer_Action();

 private:
  void showMinutes(int minutes);

  MainWin& win_;
};

}  // namespace locker
