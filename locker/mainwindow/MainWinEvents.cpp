// The main window's own events, the close box and the ways to quit from it.
#include "locker/app/App.h"
#include "locker/app/MenuBar1.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/WindowActivity.h"
#include "platform/system/Frontmost.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TabPanel.h"

namespace locker {

void MainWin::bindEvents() {
  Open = [this] { Open_Event(); };
  CancelClose = [this](bool appQuitting) { return CancelClose_Event(appQuitting); };
  activity_ = std::make_unique<WindowActivity>(*this, [this] { restartReturnTimer(); });
  AddMenuHandler(QStringLiteral("FileQuit"), [this] { return FileQuit_Action(); });

  TabPanel1->Open = [this] { TabPanel1_Open(); };
  TabPanel1->Change = [this] { TabPanel1_Change(); };
  PBQuit->Action = [this] { PBQuit_Action(); };
  Canvas1->Open = [this] { Canvas1_Open(); };
  StaticText6->MouseDown = [this](int x, int y) { return StaticText6_MouseDown(x, y); };

  Timer1.Action = [this] { Timer1_Action(); };
  Timer2.Action = [this] { Timer2_Action(); };
  Tabtimer.Action = [this] { Tabtimer_Action(); };
  logotime.Action = [this] { logotime_Action(); };

  // The idle watch belongs to the application object and outlives this window;
  // it reaches whichever main window exists when it sees activity.
  App::instance().IdleActivity = [] {
    if (MainWin::exists()) MainWin::instance().ProgressBar1->SetValue(0);
  };
}

// A window built while the locker is hidden is still filled, so that nothing
// written back from it can replace the settings with its empty controls.
void MainWin::Open_Event() {
  if (App::instance().ishiding) {
    fillFromSettings();
  } else {
    doOpen();
  }
}

bool MainWin::CancelClose_Event(bool appQuitting) {
  if (!appQuitting) winclose();
  return false;
}

void MainWin::winclose() {
  App& app = App::instance();
  app.dohide();
  if (app.statusMenu.showItem != nullptr) app.statusMenu.showItem->setEnabled(true);
  if (app.statusMenu.hideItem != nullptr) app.statusMenu.hideItem->setEnabled(false);
  platform::Frontmost::sendToBack();
}

void MainWin::PBQuit_Action() { App::instance().runquit(); }

bool MainWin::FileQuit_Action() {
  App::instance().runquit();
  // The command ends here: only the password prompt may quit.
  return true;
}

platform::MenuItem* MainWin::menuItem(const char* name) const {
  return MenuBar1().Find(QString::fromLatin1(name));
}

platform::MenuItem* MainWin::EditMenu() const { return menuItem("EditMenu"); }
platform::MenuItem* MainWin::EditClear() const { return menuItem("EditClear"); }
platform::MenuItem* MainWin::EditPaste() const { return menuItem("EditPaste"); }
platform::MenuItem* MainWin::EditCopy() const { return menuItem("EditCopy"); }
platform::MenuItem* MainWin::EditCut() const { return menuItem("EditCut"); }
platform::MenuItem* MainWin::UntitledMenu0() const { return menuItem("UntitledMenu0"); }
platform::MenuItem* MainWin::EditUndo() const { return menuItem("EditUndo"); }
platform::MenuItem* MainWin::FileMenu() const { return menuItem("FileMenu"); }
platform::MenuItem* MainWin::FileQuit() const { return menuItem("FileQuit"); }
platform::MenuItem* MainWin::UntitledMenu1() const { return menuItem("UntitledMenu1"); }

}  // namespace locker
