#pragma once

#include "locker/blockscreen/InputGrab.h"
#include "platform/core/Date.h"
#include "platform/core/Timer.h"
#include "platform/system/ProcessInfo.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Canvas;
class EditField;
class GroupBox;
class PushButton;
class StaticText;
}  // namespace platform

namespace locker {

class LockerProgram;

// The block screen: full screen on the main screen, above every other window,
// holding the keyboard and the pointer, until the password is given (unlock)
// or the launch is refused (refuse). Either always closes it, so it can never
// keep the user out of the session. LockedLaunchScreens::raise brings it up; there is never
// more than one.
class BlockScreenWindow : public platform::Window {
 public:
  BlockScreenWindow();
  ~BlockScreenWindow() override;

  // The open block screen; when none is open, opens one: the prepared one
  // when there is one, else one built now.
  static BlockScreenWindow& instance();
  static bool exists();
  // Builds the next block screen ahead of time, hidden and not yet open, so
  // that a block only has to show it. Does nothing while one is prepared.
  static void prepare();

  platform::GroupBox* panel = nullptr;  // the centred panel carrying the rest
  platform::EditField* passwordField = nullptr;
  platform::PushButton* okButton = nullptr;
  platform::PushButton* cancelButton = nullptr;
  platform::StaticText* message = nullptr;
  platform::StaticText* waitText = nullptr;  // the wait after too many wrong passwords
  platform::Canvas* icon = nullptr;
  // Every kKeepInFrontPeriod: in front, holding the keyboard, focus in the field.
  platform::Timer keepInFront;

  // The launch the block is for, when a launch raised it: the password lets
  // this very process through and Cancel ends it, never an older copy of the
  // same application that was let through before, even once it has ended.
  platform::ProcessInfo launched;
  // Raised ahead of its launch, whose process is not known yet: the password
  // and Cancel close the block screen and act on no process.
  bool launchAwaited = false;
  // Sends what is queued for the X server.
  void flush();

  // Checks the typed password, on a worker thread: when right, lets the
  // blocked application run and brings it to the front; when wrong, says so
  // and empties the field. Does nothing while a wait after wrong passwords
  // runs or a check is under way.
  void unlock();
  // Refusal: ends the blocked application (with the idle time-out on, every
  // application let through too).
  void refuse();

  void passwordField_LostFocus();
  void okButton_Action();
  void cancelButton_Action();
  void keepInFront_Action();
  void MouseMove_Event(int x, int y);
  void MouseExit_Event();
  bool KeyDown_Event(int key, const QString& text);
  void Close_Event();

  // Where the pointer guard sends the pointer: onto Cancel, in the main
  // display's coordinates.
  QPoint cancelPoint() const;
  const InputGrab& grab() const { return grab_; }

  // How a refused application is ended (SIGKILL through its pidfd): 0 when
  // done, else an errno value. A test replaces it to make kills fail.
  std::function<int(const platform::ProcessInfo&)> killProcess =
      [](const platform::ProcessInfo& process) { return process.KillProcess(); };

 private:
  void Layout();
  void createControls();
  void prepareHidden();
  void placeOnMainScreen();
  void showPrepared();
  void Open_Event();
  void keepAbove();
  bool liftBlockingDialog();
  void stepBelowModalDialog();
  void backOnTop();
  // The answer of unlock's check.
  void passwordChecked(bool matches);
  void showWrongPassword();
  // OK needs a typed password, no wait running and no check under way; the
  // wait left is shown.
  void showTryState();
  // What a refusal ended: the processes and the windows they showed.
  struct Ended {
    std::vector<platform::ProcessInfo> processes;
    std::vector<std::uint32_t> windows;
  };
  // One scan of a refusal, adding what it ended to `gone`; answers the
  // applications whose kill failed.
  std::vector<std::string> refuseOnce(LockerProgram& app, const platform::Date& when, Ended& gone);
  std::optional<platform::ProcessInfo> blockedApplication() const;

  InputGrab grab_;
  bool belowDialog_ = false;  // stepped down below a dialog of ours
};

}  // namespace locker
