#include "locker/guard/CAE.h"

#include "locker/app/App.h"
#include "locker/guard/LockedExecutables.h"
#include "locker/guard/RunningApps.h"
#include "locker/guard/Timeout.h"
#include "platform/core/Guarded.h"
#include "platform/system/DesktopEntries.h"
#include "platform/system/Frontmost.h"

#include <chrono>

namespace locker {
namespace {

// How often the lock list is compared with the one whose executables are watched.
constexpr int kLockListWatchMs = 1000;
// The /proc scan while a launch must be caught at once, and otherwise.
constexpr std::chrono::milliseconds kQuickScan(100);
constexpr std::chrono::milliseconds kSlowScan(1000);

}  // namespace

CAE::CAE() {
  lockListWatch_.SetPeriod(kLockListWatchMs);
  lockListWatch_.Action = [this] {
    if (App::instance().settings.lockList != armedLockList_) armLockedExecutables();
    paceScan();
  };
}

CAE::~CAE() { QObject::disconnect(entriesChanged_); }

void CAE::ApplicationSwitched(const platform::ProcessInfo&) {
  if (App::instance().blockwinopen) platform::Frontmost::bringToFront();
}

void CAE::ApplicationTerminated(const platform::ProcessInfo&) {
  App& app = App::instance();
  if (app.timedapps.empty()) return;
  const std::vector<platform::ProcessInfo> running = runningApplications();
  std::erase_if(app.timedapps, [&](const std::string& name) { return !isRunning(running, name); });
  // Nothing is brought to the front: the other platform's file manager stands
  // for the desktop here, which is always behind.
  if (app.timedapps.empty()) stopTimeout(app);
}

void CAE::watchLockedApplications() {
  if (watching_) return;
  watching_ = true;
  entriesChanged_ =
      QObject::connect(&platform::DesktopEntries::shared(), &platform::DesktopEntries::changed,
                       [this] { platform::guarded([this] { armLockedExecutables(); }); });
  armLockedExecutables();
  lockListWatch_.SetMode(platform::Timer::kModeMultiple);
}

void CAE::armLockedExecutables() {
  armedLockList_ = App::instance().settings.lockList;
  const LockedExecutables locked = lockedExecutables(armedLockList_);
  lockedWatched_ = watchExecutables(locked.paths) && locked.everyNameResolved;
  paceScan();
}

void CAE::paceScan() {
  const App& app = App::instance();
  const bool quick = app.blockwinopen || app.settings.lockAll || !lockedWatched_;
  setScanInterval(quick ? kQuickScan : kSlowScan);
}

}  // namespace locker
