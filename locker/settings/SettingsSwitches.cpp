// The Settings tab's switches: start at login, disable locks, change the
// password, hide at launch.
#include "locker/app/App.h"
#include "locker/guard/LogEntry.h"
#include "locker/mainwindow/EnterPasswin.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/settings/SettingsTabs.h"
#include "platform/files/FolderItem.h"
#include "platform/system/Frontmost.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/PushButton.h"

namespace locker {
namespace {

void CheckBox1_Action(MainWin& win) {
  App& app = App::instance();
  if (app.Updatewin) return;
  // The session starts what runs now: this executable.
  const platform::FolderItem file = platform::GetFolderItem(platform::Frontmost::ownExecutable());
  app.prefchange = true;
  if (!file.IsValid()) return;
  if (win.CheckBox1->Value()) {
    app.addlogin(file);
  } else {
    app.removelogin(file);
  }
}

void CheckBox3_Action(MainWin& win) {
  App& app = App::instance();
  if (app.Updatewin) return;
  const platform::Date now;
  app.locksoff = win.CheckBox3->Value();
  appendLog(app,
            {now, app.ShortVersion(), "None", app.locksoff ? "Locks disabled" : "Locks enabled"});
}

void PBSetPass_Action(MainWin& win) {
  App& app = App::instance();
  EnterPasswin::purpose.changePassword = true;
  if (app.Firstrun) {
    app.changepassword();
  } else {
    EnterPasswin::instance().ShowModalWithin(win);
  }
}

void CheckBox5_Action(MainWin& win) {
  App& app = App::instance();
  if (app.Updatewin) return;
  app.prefchange = true;
  if (app.gettingprefs) return;
  app.settings.hideAtLaunch = win.CheckBox5->Value() ? 1 : 0;
  app.setprefs();
}

}  // namespace

void bindSettingsSwitches(MainWin& win) {
  win.CheckBox1->Action = [&win] { CheckBox1_Action(win); };
  win.CheckBox3->Action = [&win] { CheckBox3_Action(win); };
  win.PBSetPass->Action = [&win] { PBSetPass_Action(win); };
  win.CheckBox5->Action = [&win] { CheckBox5_Action(win); };
}

}  // namespace locker
