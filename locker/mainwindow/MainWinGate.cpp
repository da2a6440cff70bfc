// The password gate on the protected tabs and the outcome of the password windows.
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/NewPasswordWindow.h"
#include "locker/mainwindow/PasswordPrompt.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/TabPanel.h"

#include <QWidget>

namespace locker {

void MainWin::tabs_Open() {
  if (tabs->Value() == kAboutTab) askPasswordForSelectedTab();
}

void MainWin::tabs_Change() { askPasswordForSelectedTab(); }

void MainWin::askPasswordForSelectedTab() {
  const int tab = tabs->Value();
  // The tab panel already shows the chosen page: hide it until it is unlocked.
  unlockedTab_ = kAboutTab;
  applyTabGate();
  LockerProgram::current().askPasswordForTab(tab);
  promptCancelled = false;
  newPasswordCancelled = false;
  newPasswordSet = false;
  quitConfirmed = false;
}

void MainWin::unlockSelectedTab() {
  unlockedTab_ = tabs->Value();
  applyTabGate();
  restartReturnTimer();
}

void MainWin::applyTabGate() {
  const int tab = tabs->Value();
  if (tab < 0) return;
  tabs->Page(tab).containerWidget()->setVisible(tab == kAboutTab || tab == unlockedTab_);
}

void MainWin::actOnPasswordWindows() {
  LockerProgram& app = LockerProgram::current();
  if (promptCancelled) {
    if (PasswordPrompt::purpose.protectedTab) {
      if (!app.mainWindowHidden()) tabs->SetValue(kAboutTab);
      PasswordPrompt::closeIfOpen();
      PasswordPrompt::purpose.protectedTab = false;
    } else {
      PasswordPrompt::purpose.changePassword = false;
      PasswordPrompt::closeIfOpen();
    }
    if (PasswordPrompt::purpose.quit) {
      PasswordPrompt::closeIfOpen();
      PasswordPrompt::purpose.quit = false;
      PasswordPrompt::purpose.changePassword = false;
    }
  }
  if (newPasswordSet) {
    NewPasswordWindow::closeIfOpen();
    PasswordPrompt::purpose.changePassword = false;
    app.saveSettings();
  }
  if (newPasswordCancelled) {
    NewPasswordWindow::closeIfOpen();
    PasswordPrompt::purpose.changePassword = false;
  }
  if (quitConfirmed) app.Quit(0);
}

void MainWin::returnTimerStep() {
  if (tabs->Value() == kAboutTab) {
    aboutReturnTimer.SetMode(platform::Timer::kModeOff);
  } else if (aboutReturnTimer.Mode() == platform::Timer::kModeOff) {
    aboutReturnTimer.SetMode(platform::Timer::kModeSingle);
  }
}

void MainWin::restartReturnTimer() {
  if (aboutReturnTimer.Mode() == platform::Timer::kModeSingle) aboutReturnTimer.Reset();
}

void MainWin::aboutReturnTimer_Action() { tabs->SetValue(kAboutTab); }

}  // namespace locker
