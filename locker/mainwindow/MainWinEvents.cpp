// The main window's own events, the close box and the ways to quit from it.
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/WindowActivity.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/system/Frontmost.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TabPanel.h"

namespace locker {

void MainWin::bindEvents() {
  Open = [this] { Open_Event(); };
  CancelClose = [this](bool appQuitting) { return CancelClose_Event(appQuitting); };
  Minimize = [] { showItemFollowsWindow(/*windowSeen=*/false); };
  Restore = [] { showItemFollowsWindow(/*windowSeen=*/true); };
  activity_ = std::make_unique<WindowActivity>(*this, [this] { restartReturnTimer(); });
  AddMenuHandler(QStringLiteral("FileQuit"), [this] { return FileQuit_Action(); });

  tabs->Open = [this] { tabs_Open(); };
  tabs->Change = [this] { tabs_Change(); };
  quitButton->Action = [this] { quitButton_Action(); };

  stateTimer.Action = [this] { stateTimer_Action(); };
  quitStateTimer.Action = [this] { quitStateTimer_Action(); };
  aboutReturnTimer.Action = [this] { aboutReturnTimer_Action(); };

  // The idle watch belongs to the application object and outlives this window;
  // it reaches whichever main window exists when it sees activity.
  LockerProgram::current().IdleActivity = [] {
    if (MainWin::exists()) MainWin::instance().timeoutProgress->SetValue(0);
  };
}

// A window built while the locker is hidden is still filled, so that nothing
// written back from it can replace the settings with its empty controls.
void MainWin::Open_Event() {
  if (LockerProgram::current().mainWindowHidden()) {
    fillFromSettings();
  } else {
    doOpen();
  }
}

bool MainWin::CancelClose_Event(bool appQuitting) {
  if (!appQuitting) hideOnClose();
  return false;
}

void MainWin::hideOnClose() {
  LockerProgram& app = LockerProgram::current();
  app.hideMainWindow();
  if (app.statusMenu().showItem != nullptr) app.statusMenu().showItem->setEnabled(true);
  if (app.statusMenu().hideItem != nullptr) app.statusMenu().hideItem->setEnabled(false);
  platform::Frontmost::sendToBack();
}

// A minimised window is out of sight as a hidden one is: the status menu's
// Show brings it back. Hide stays usable, to take it off the task bar.
void MainWin::showItemFollowsWindow(bool windowSeen) {
  LockerProgram& app = LockerProgram::current();
  if (app.mainWindowHidden() || app.statusMenu().showItem == nullptr) return;
  app.statusMenu().showItem->setEnabled(!windowSeen);
}

void MainWin::quitButton_Action() { LockerProgram::current().quitWithPassword(); }

bool MainWin::FileQuit_Action() {
  LockerProgram::current().quitWithPassword();
  // The command ends here: only the password prompt may quit.
  return true;
}

}  // namespace locker
