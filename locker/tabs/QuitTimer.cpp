// The Log tab's quit timer: quits once the closing mail has ended, or has run
// out of time. The timer is not stopped: it fires every 500 ms until the quit
// goes through.
#include "locker/tabs/LogTab.h"
#include "locker/windowbase/LockerProgram.h"

namespace locker {

void LogTab::quitMailTimer_Action() {
  LockerProgram& app = LockerProgram::current();
  app.giveUpClosingMailIfOverdue();
  if (app.closingMailEnded()) app.Quit(0);
}

}  // namespace locker
