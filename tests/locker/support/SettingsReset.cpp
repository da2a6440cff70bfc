#include "tests/locker/support/SettingsReset.h"

#include "locker/core/App.h"
#include "locker/launch/BlockState.h"

namespace lockertest {

void resetSettings(locker::App& app) {
  app.blocklist.clear();
  app.ignorelist.clear();
  app.prefchange = app.Firstrun = app.logstart = app.quitme = app.changep = app.reqpass = false;
  app.locksoff = app.addlocks = app.amb = app.gettingprefs = false;
  app.hideset = 0;
  app.lockall = app.dolog = false;
  locker::BlockState::shared().end();
  app.log.clear();
  app.dotimeout = false;
  app.timeouttime = 0;
  app.ishiding = app.Updatewin = false;
  app.logsend = app.loglocks = app.logauth = app.logunlocks = app.logquit = false;
  app.logsmtpserver.clear();
  app.logtoadd.clear();
  app.loguser.clear();
  app.logpass.clear();
  app.logport = 0;
}

}  // namespace lockertest
