#pragma once

#include "locker/core/LockerSettings.h"
#include "locker/launch/EventLog.h"
#include "locker/mainwindow/MainWinTab.h"
#include "platform/core/Timer.h"

#include <string>

namespace platform {
class CheckBox;
class EditField;
class GroupBox;
class ListBox;
class PushButton;
class StaticText;
}  // namespace platform

namespace locker {

class MainWin;

// The main window's Log tab: the list that shows the event log with Clear,
// Save and "Enable log", and the mail group, which says which events are
// mailed, where to and through which server. Its controls belong to the
// window's Log page.
class LogTab : public MainWinTab {
 public:
  // Places the controls on the window's Log page and starts the list's timer.
  explicit LogTab(MainWin& win);

  // The mail group's boxes and fields.
  void fillFromSettings() override;
  // "Enable log" and the mail group that follows it.
  void fillSwitches() override;
  // Clear and Save only while the list shows records.
  void refreshState() override;

  platform::ListBox* logListBox = nullptr;
  platform::CheckBox* enableLogBox = nullptr;  // "Enable log"
  platform::PushButton* clearLogButton = nullptr;
  platform::PushButton* saveLogButton = nullptr;
  platform::GroupBox* mailGroup = nullptr;
  platform::CheckBox* mailOnBox = nullptr;        // "Notify when:"
  platform::CheckBox* mailOnLockBox = nullptr;    // "Locked"
  platform::CheckBox* mailOnUnlockBox = nullptr;  // "Unlocked"
  platform::CheckBox* mailOnQuitBox = nullptr;    // "Quit"
  platform::StaticText* sendToLabel = nullptr;    // "Send to:"
  platform::EditField* recipientsField = nullptr;
  platform::StaticText* smtpServerLabel = nullptr;  // "SMTP Server:"
  platform::EditField* smtpServerField = nullptr;
  platform::StaticText* portLabel = nullptr;  // "Port:"
  platform::EditField* portField = nullptr;
  platform::CheckBox* authenticateBox = nullptr;
  platform::StaticText* usernameLabel = nullptr;  // "Username:"
  platform::EditField* smtpUserField = nullptr;
  platform::StaticText* passwordLabel = nullptr;  // "Password:"
  platform::EditField* smtpPasswordField = nullptr;
  platform::PushButton* setMailButton = nullptr;

  platform::Timer logListTimer;   // 100 ms: the list follows the event log
  platform::Timer quitMailTimer;  // 500 ms, off: quits once the closing mail is sent

  // ---- Handlers ----
  void logListTimer_Action();
  void clearLogButton_Action();
  void enableLogBox_Action();
  void saveLogButton_Action();
  // The recipients, server, user and password fields: each into its setting.
  void mailField_TextChange(platform::EditField& field, std::string LockerSettings::*setting);
  void portField_TextChange();
  void portField_Open();
  void authenticateBox_Action();
  void mailOnBox_Action();
  // The "Locked", "Unlocked" and "Quit" boxes: each into its setting.
  void notifyBox_Action(const platform::CheckBox& box, bool LockerSettings::*setting);
  void setMailButton_Action();
  void quitMailTimer_Action();

 private:
  void createControls();
  void bindEvents();

  MainWin& win_;
  // What the list shows: a window built anew starts empty.
  EventLog shownLog_;
  // Set while a mail field's refused text is put back: the text change that
  // raises is not the user's.
  bool settingByCode_ = false;
};

}  // namespace locker
