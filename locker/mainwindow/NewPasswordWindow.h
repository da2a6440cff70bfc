#pragma once

#include "platform/ui/SingleWindow.h"
#include "platform/ui/Window.h"

namespace platform {
class CheckBox;
class EditField;
class PushButton;
class StaticText;
}  // namespace platform

namespace locker {

// Takes a new password twice (1 to 8 characters) and stores its hash in App.
// App.showNewPasswordWindow shows it with ShowModalWithin(MainWin::instance()); it is
// built anew for every showing. Cancel is refused until a password exists.
class NewPasswordWindow : public platform::Window,
                          public platform::SingleWindow<NewPasswordWindow> {
 public:
  static constexpr int kMaxPasswordLength = 8;

  NewPasswordWindow();
  ~NewPasswordWindow() override;

  // Closes the window if one is open; never builds one.
  static void closeIfOpen();

  platform::EditField* newPasswordField = nullptr;   // the new password
  platform::EditField* confirmField = nullptr;       // its confirmation
  platform::StaticText* newPasswordLabel = nullptr;  // "New Password:"
  platform::StaticText* confirmLabel = nullptr;      // "Confirm:"
  platform::PushButton* setButton = nullptr;
  platform::PushButton* cancelButton = nullptr;
  platform::CheckBox* viewBox = nullptr;            // "View"
  platform::StaticText* instructionText = nullptr;  // the instruction
  platform::StaticText* warningText = nullptr;      // the red warning

  void setButton_Action();
  void cancelButton_Action();
  void viewBox_Action();
  // Set is usable while both fields hold text; judged as the text changes.
  void judgeFields();

 private:
  void Layout();
  void createControls();
  void Open_Event();
  void Close_Event();
};

}  // namespace locker
