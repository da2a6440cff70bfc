// What the application object does with the main window and the password
// windows: asking for the password, hiding, filling and the tray's commands.
#include "locker/app/App.h"

#include "locker/mail/LogSMTPSocket.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/NewPasswordWindow.h"
#include "locker/mainwindow/PasswordPrompt.h"
#include "locker/tabs/ClosingMail.h"
#include "platform/system/Frontmost.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/EditField.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TabPanel.h"

namespace locker {

void App::quitWithPassword() {
  PasswordPrompt::purpose.quit = true;
  MainWin& main = MainWin::instance();
  PasswordPrompt::instance().ShowModalWithin(main);
}

void App::showNewPasswordWindow() {
  MainWin& main = MainWin::instance();
  if (firstRun()) {
    setFirstRun(false);
  } else {
    PasswordPrompt::closeIfOpen();
  }
  NewPasswordWindow::instance().ShowModalWithin(main);
}

void App::askPasswordForTab(int tab) {
  if (tab < MainWin::kProtectTab) return;
  PasswordPrompt::purpose.protectedTab = true;
  MainWin& main = MainWin::instance();
  PasswordPrompt::instance().ShowModalWithin(main);
}

void App::hideMainWindow() {
  if (mainWindowHidden()) return;
  setMainWindowHidden(true);
  // Hiding never builds a window only to hide it.
  if (MainWin::exists()) MainWin::instance().SetVisible(false);
}

void App::askForFirstPassword() {
  settings().setLoading(true);
  readSettings();
  if (!mainWindowHidden()) MainWin::instance().doOpen();
}

void App::showFilledMainWindow() {
  // Reaching the window may build it; a window built so fills itself whole.
  MainWin& main = MainWin::instance();
  main.fillSwitches();
  main.SetVisible(true);
}

bool App::CancelClose() {
  if (!mailer_ || eventLog().empty() || mailer_->closingMailEnded ||
      !closingMailSettings().complete())
    return false;
  // A session that ends, or a quit with no window to show it, waits for the
  // mail right here, within its limit; a quit from the window goes on when
  // the quit timer sees the mail ended.
  if (sessionEnding_ || !MainWin::exists()) {
    mailLogAndWait(sessionEnding_ ? sessionEndMailLimit : quitMailLimit);
    return false;
  }
  mailClosingLog();
  return true;
}

void App::StatusMenu_Action(int id) {
  switch (id) {
    case kShowCommand: {
      setMainWindowHidden(false);
      MainWin::instance().SetVisible(true);
      showFilledMainWindow();
      statusMenu().showItem->setEnabled(false);
      statusMenu().hideItem->setEnabled(true);
      statusMenu().quitItem->setEnabled(true);
      MainWin::instance().tabs->SetValue(MainWin::kAboutTab);
      platform::Frontmost::bringToFront();
      break;
    }
    case kHideCommand:
      hideMainWindow();
      statusMenu().showItem->setEnabled(true);
      statusMenu().hideItem->setEnabled(false);
      platform::Frontmost::sendToBack();
      break;
    case kQuitCommand:
      statusMenu().showItem->setEnabled(false);
      statusMenu().hideItem->setEnabled(true);
      PasswordPrompt::purpose.quit = true;
      MainWin::instance().quitButton->Push();
      break;
    default:
      break;
  }
}

}  // namespace locker
