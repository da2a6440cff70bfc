// The main window's quit timer: quits once the closing mail has ended, or has
// run out of time. The timer is not stopped: it fires every 500 ms until the
// quit goes through.
#include "locker/app/App.h"
#include "locker/mail/LogSMTPSocket.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/settings/SettingsTabs.h"

namespace locker {

void bindLogMailer(MainWin& win) {
  win.quitMailTimer.Action = [] {
    App& app = App::instance();
    app.giveUpClosingMailIfOverdue();
    if (app.mailer && app.mailer->closingMailEnded) app.Quit(0);
  };
}

}  // namespace locker
