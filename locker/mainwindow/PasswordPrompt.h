#pragma once

#include "platform/core/Timer.h"
#include "platform/ui/SingleWindow.h"
#include "platform/ui/Window.h"

namespace platform {
class Canvas;
class EditField;
class GroupBox;
class PushButton;
class StaticText;
}  // namespace platform

namespace locker {

// Asks for the current password before quitting, changing the password or
// showing a protected tab (purpose says which).
// Callers show it with ShowModalWithin(MainWin::instance()); it is built anew
// for every showing, so the typed text never outlives it. The typed text is
// judged only when Enter is pressed.
class PasswordPrompt : public platform::Window, public platform::SingleWindow<PasswordPrompt> {
 public:
  PasswordPrompt();
  ~PasswordPrompt() override;

  // Closes the prompt if one is open; never builds one.
  static void closeIfOpen();

  // What the next showing guards; set by the caller before it shows the prompt.
  struct Purpose {
    bool quit = false;            // quitting Vorsel
    bool changePassword = false;  // changing the password
    bool protectedTab = false;    // showing a protected tab
  };
  static Purpose purpose;

  platform::GroupBox* passwordGroup = nullptr;   // "Password"
  platform::StaticText* purposeText = nullptr;   // what the password is for
  platform::EditField* passwordField = nullptr;  // the typed password, masked
  platform::PushButton* PBCancel = nullptr;
  platform::PushButton* PBEnter = nullptr;
  platform::Canvas* logoCanvas = nullptr;  // the locker's logo

  // 10 ms: Enter usable while something is typed; keeps the locker in front.
  platform::Timer enterStateTimer;

  void enterStateTimer_Action();
  void PBCancel_Action();
  void PBEnter_Action();
  void logoCanvas_Open();

 private:
  void focusField();
  void showSendingLog();
  void Layout();
  void createControls();
  void Open_Event();
  void Close_Event();
};

}  // namespace locker
