#include "locker/guard/Timeout.h"

#include "locker/app/App.h"
#include "locker/guard/RunningApps.h"
#include "locker/mainwindow/MainWin.h"
#include "platform/ui/ProgressBar.h"

#include <algorithm>

namespace locker {

Timeout::Timeout() {
  Action = [this] { Action_Event(); };
}

void Timeout::Action_Event() {
  App& app = App::instance();
  const std::vector<platform::ProcessInfo> running = runningApplications();
  if (!isRunning(running, app.BlockApp)) {
    const auto still =
        std::find_if(app.timedapps.begin(), app.timedapps.end(),
                     [&](const std::string& name) { return isRunning(running, name); });
    // Nothing let through runs any more: there is nothing to lock.
    if (still == app.timedapps.end()) return;
    app.BlockApp = *still;
  }
  app.doblock();
}

void stopTimeout(App& app) {
  resetTimeoutProgress(app);
  if (app.timeout1) app.timeout1->SetMode(platform::Timer::kModeOff);
}

void resetTimeoutProgress(App& app) {
  if (!app.mainWindowHidden && MainWin::exists()) MainWin::instance().timeoutProgress->SetValue(0);
}

}  // namespace locker
