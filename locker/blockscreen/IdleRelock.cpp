#include "locker/blockscreen/IdleRelock.h"

#include "locker/blockscreen/LockedLaunchScreens.h"
#include "locker/launch/BlockState.h"
#include "locker/launch/HeldApplications.h"
#include "locker/launch/IdleTimeout.h"
#include "locker/launch/NameMatch.h"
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
  // Held as a locked launch is, each copy that Cancel would end.
  for (const platform::ProcessInfo& process : running) {
    const std::string name = process.Name();
    if (sameName(name, state.blockedName) || namesHold(state.timedApplications, name))
      HeldApplications::shared().hold(process);
  }
  LockedLaunchScreens::shared().raise();
}

void stopTimeout(LockerProgram& app) {
  resetTimeoutProgress(app);
  idleTimeout().SetMode(platform::Timer::kModeOff);
}

void resetTimeoutProgress(LockerProgram& app) {
  if (!app.mainWindowHidden() && MainWin::exists())
    MainWin::instance().timeoutProgress->SetValue(0);
}

}  // namespace locker
