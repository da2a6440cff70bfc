#include "locker/blockscreen/IdleRelock.h"

#include "locker/blockscreen/BlockScreen.h"
#include "locker/launch/BlockState.h"
#include "locker/launch/IdleTimeout.h"
#include "locker/launch/RunningApps.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/ProgressBar.h"

#include <algorithm>

namespace locker {

void relockIdleApplications() {
  BlockState& state = BlockState::shared();
  const std::vector<platform::ProcessInfo> running = runningApplications();
  if (!isRunning(running, state.blockedName)) {
    const auto still =
        std::find_if(state.timedApplications.begin(), state.timedApplications.end(),
                     [&](const std::string& name) { return isRunning(running, name); });
    // Nothing let through runs any more: there is nothing to lock.
    if (still == state.timedApplications.end()) return;
    state.blockedName = *still;
  }
  BlockScreen::shared().raise();
}

void stopTimeout(LockerProgram& app) {
  resetTimeoutProgress(app);
  idleTimeout().SetMode(platform::Timer::kModeOff);
}

void resetTimeoutProgress(LockerProgram& app) {
  if (!app.mainWindowHidden && MainWin::exists()) MainWin::instance().timeoutProgress->SetValue(0);
}

}  // namespace locker
