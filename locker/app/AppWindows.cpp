// What the application object does with the main window and the password
// windows: asking for the password, hiding, filling and the tray's commands.
#include "locker/app/App.h"

#include "locker/mail/LogSMTPSocket.h"
#include "locker/mainwindow/ChangePassWin.h"
#include "locker/mainwindow/EnterPasswin.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/settings/ClosingMail.h"
#include "platform/system/Frontmost.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/EditField.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TabPanel.h"

namespace locker {

void App::runquit() {
  EnterPasswin::purpose.quit = true;
  MainWin& main = MainWin::instance();
  EnterPasswin::instance().ShowModalWithin(main);
}

void App::changepassword() {
  MainWin& main = MainWin::instance();
  if (Firstrun) {
    Firstrun = false;
  } else {
    EnterPasswin::closeIfOpen();
  }
  ChangePassWin::instance().ShowModalWithin(main);
}

void App::requirepass(int tab) {
  if (tab < MainWin::kProtectTab) return;
  EnterPasswin::purpose.protectedTab = true;
  MainWin& main = MainWin::instance();
  EnterPasswin::instance().ShowModalWithin(main);
}

void App::dohide() {
  if (ishiding) return;
  ishiding = true;
  // Hiding never builds a window only to hide it.
  if (MainWin::exists()) MainWin::instance().SetVisible(false);
}

void App::nopass() {
  gettingprefs = true;
  getprefs();
  if (!ishiding) MainWin::instance().doOpen();
}

void App::Populatemainwin() {
  // Reaching the window may build it; a window built so fills itself whole.
  MainWin& main = MainWin::instance();
  main.fillSwitches();
  main.SetVisible(true);
}

bool App::CancelClose() {
  if (!mailer || log.empty() || mailer->closingMailEnded || !closingMailSettings().complete())
    return false;
  // A session that ends, or a quit with no window to show it, waits for the
  // mail right here, within its limit; a quit from the window goes on when
  // the quit timer sees the mail ended.
  if (sessionEnding_ || !MainWin::exists()) {
    mailLogAndWait(sessionEnding_ ? sessionEndMailLimit : quitMailLimit);
    return false;
  }
  DoQuitsend();
  return true;
}

void App::StatusMenu_Action(int id) {
  switch (id) {
    case kShowCommand: {
      ishiding = false;
      MainWin::instance().SetVisible(true);
      Populatemainwin();
      statusMenu.showItem->setEnabled(false);
      statusMenu.hideItem->setEnabled(true);
      statusMenu.quitItem->setEnabled(true);
      MainWin::instance().TabPanel1->SetValue(MainWin::kAboutTab);
      platform::Frontmost::bringToFront();
      break;
    }
    case kHideCommand:
      dohide();
      statusMenu.showItem->setEnabled(true);
      statusMenu.hideItem->setEnabled(false);
      platform::Frontmost::sendToBack();
      break;
    case kQuitCommand:
      statusMenu.showItem->setEnabled(false);
      statusMenu.hideItem->setEnabled(true);
      EnterPasswin::purpose.quit = true;
      MainWin::instance().PBQuit->Push();
      break;
    default:
      break;
  }
}

}  // namespace locker
