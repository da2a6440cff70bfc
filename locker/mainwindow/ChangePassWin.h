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
// App.changepassword shows it with ShowModalWithin(MainWin::instance()); it is
// built anew for every showing. Cancel is refused until a password exists.
class ChangePassWin : public platform::Window, public platform::SingleWindow<ChangePassWin> {
 public:
  static constexpr int kMaxPasswordLength = 8;

  ChangePassWin();
  ~ChangePassWin() override;

  // Closes the window if one is open; never builds one.
  static void closeIfOpen();

  platform::EditField* EditField1 = nullptr;    // the new password
  platform::EditField* EditField2 = nullptr;    // its confirmation
  platform::StaticText* StaticText1 = nullptr;  // "New Password:"
  platform::StaticText* StaticText2 = nullptr;  // "Confirm:"
  platform::PushButton* PBSet = nullptr;
  platform::PushButton* PBCancel = nullptr;
  platform::CheckBox* CheckBox1 = nullptr;      // "View"
  platform::StaticText* StaticText3 = nullptr;  // the instruction
  platform::StaticText* StaticText4 = nullptr;  // the red warning

  void PBSet_Action();
  void PBCancel_Action();
  void CheckBox1_Action();
  // Set is usable while both fields hold text; judged as the text changes.
  void judgeFields();

 private:
  void Layout();
  void CreateControls0();
  void Open_Event();
  void Close_Event();
};

}  // namespace locker
