#pragma once

#include "platform/core/Timer.h"
#include "platform/ui/SingleWindow.h"
#include "platform/ui/Window.h"

#include <chrono>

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
// for every showing, so the typed text never outlives it. Enter is usable only
// while the typed text is the password. The text is judged once typing pauses
// (a hash check takes too long for every key) or Return is pressed, on a
// worker thread, and each judgement of a text is a try that counts against
// guessing.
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

  // How long typing must pause before the typed text is judged.
  static constexpr std::chrono::milliseconds kTypingPause{400};

  platform::GroupBox* passwordGroup = nullptr;   // "Password"
  platform::StaticText* purposeText = nullptr;   // what the password is for
  platform::StaticText* waitText = nullptr;      // the wait after too many wrong passwords
  platform::EditField* passwordField = nullptr;  // the typed password, masked
  platform::PushButton* cancelButton = nullptr;
  platform::PushButton* enterButton = nullptr;
  platform::Canvas* logoCanvas = nullptr;  // the locker's logo

  // 10 ms: judges the typed text once typing has paused, Enter usable while
  // it matches; keeps the locker in front.
  platform::Timer enterStateTimer;

  void enterStateTimer_Action();
  void cancelButton_Action();
  void enterButton_Action();
  void logoCanvas_Open();

 private:
  void focusField();
  void passwordField_TextChange();
  bool passwordField_KeyDown(int key);
  // Judges the typed text unless a wait runs or a check is under way; the
  // answer comes through textJudged.
  void judgeTypedText();
  void textJudged(bool matches);
  void showEnterState();
  void showSendingLog();
  void Layout();
  void createControls();
  void Open_Event();
  void Close_Event();

  std::chrono::steady_clock::time_point typedAt_;  // the text's last change
  bool judged_ = false;                            // the text as it stands has been judged
  bool matches_ = false;                           // ... and is the password
  int textVersion_ = 0;                            // counts the text's changes
  bool enterWhenMatched_ = false;                  // Return pressed before the answer came
};

}  // namespace locker
