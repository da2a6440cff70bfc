// The password gate on the protected tabs and the outcome of the password windows.
#include "locker/app/App.h"
#include "locker/mainwindow/ChangePassWin.h"
#include "locker/mainwindow/EnterPasswin.h"
#include "locker/mainwindow/MainWin.h"
#include "platform/ui/TabPanel.h"

#include <QWidget>

namespace locker {

void MainWin::TabPanel1_Open() {
  if (TabPanel1->Value() == kAboutTab) changeme();
}

void MainWin::TabPanel1_Change() { changeme(); }

void MainWin::changeme() {
  const int tab = TabPanel1->Value();
  // The tab panel already shows the chosen page: hide it until it is unlocked.
  unlockedTab_ = kAboutTab;
  applyTabGate();
  App::instance().requirepass(tab);
  CancelEnter = false;
  CancelChange = false;
  makeChange = false;
  doquit = false;
}

void MainWin::unlockSelectedTab() {
  unlockedTab_ = TabPanel1->Value();
  applyTabGate();
  restartReturnTimer();
}

void MainWin::applyTabGate() {
  const int tab = TabPanel1->Value();
  if (tab < 0) return;
  TabPanel1->Page(tab).containerWidget()->setVisible(tab == kAboutTab || tab == unlockedTab_);
}

void MainWin::handlesheet() {
  App& app = App::instance();
  if (CancelEnter) {
    if (EnterPasswin::purpose.protectedTab) {
      if (!app.ishiding) TabPanel1->SetValue(kAboutTab);
      EnterPasswin::closeIfOpen();
      EnterPasswin::purpose.protectedTab = false;
    } else {
      EnterPasswin::purpose.changePassword = false;
      EnterPasswin::closeIfOpen();
    }
    if (EnterPasswin::purpose.quit) {
      EnterPasswin::closeIfOpen();
      EnterPasswin::purpose.quit = false;
      EnterPasswin::purpose.changePassword = false;
    }
  }
  if (makeChange) {
    ChangePassWin::closeIfOpen();
    EnterPasswin::purpose.changePassword = false;
    app.setprefs();
  }
  if (CancelChange) {
    ChangePassWin::closeIfOpen();
    EnterPasswin::purpose.changePassword = false;
  }
  if (doquit) app.Quit(0);
}

void MainWin::returnTimerStep() {
  if (TabPanel1->Value() == kAboutTab) {
    Tabtimer.SetMode(platform::Timer::kModeOff);
  } else if (Tabtimer.Mode() == platform::Timer::kModeOff) {
    Tabtimer.SetMode(platform::Timer::kModeSingle);
  }
}

void MainWin::restartReturnTimer() {
  if (Tabtimer.Mode() == platform::Timer::kModeSingle) Tabtimer.Reset();
}

void MainWin::Tabtimer_Action() { TabPanel1->SetValue(kAboutTab); }

}  // namespace locker
