#include "locker/launch/LaunchListener.h"

#include "locker/launch/BlockState.h"
#include "locker/launch/LockedExecutables.h"
#include "locker/launch/RunningApps.h"
#include "platform/core/Guarded.h"
#include "platform/system/DesktopEntries.h"
#include "platform/system/Frontmost.h"

#include <chrono>
#include <utility>

namespace locker {
namespace {

// How often the lock list is compared with the one whose executables are watched.
constexpr int kLockListWatchMs = 1000;
// The /proc scan while a launch must be caught at once, and otherwise.
constexpr std::chrono::milliseconds kQuickScan(100);
constexpr std::chrono::milliseconds kSlowScan(1000);

}  // namespace

LaunchListener::LaunchListener() {
  lockListWatch_.SetPeriod(kLockListWatchMs);
  lockListWatch_.Action = [this] {
    if (CurrentSettings().lockList != armedLockList_) armLockedExecutables();
    paceScan();
  };
}

LaunchListener::~LaunchListener() { QObject::disconnect(entriesChanged_); }

void LaunchListener::ApplicationSwitched(const platform::ProcessInfo&) {
  if (BlockState::shared().blockScreenUp()) platform::Frontmost::bringToFront();
}

void LaunchListener::ApplicationTerminated(const platform::ProcessInfo& process) {
  std::erase(runningWatched_, process);
  std::vector<std::string>& timed = BlockState::shared().timedApplications;
  if (timed.empty()) return;
  const std::vector<platform::ProcessInfo> running = runningApplications();
  std::erase_if(timed, [&](const std::string& name) { return !isRunning(running, name); });
  // Nothing is brought to the front: the other platform's file manager stands
  // for the desktop here, which is always behind.
  if (timed.empty()) TimedApplicationsEnded();
}

void LaunchListener::watchLockedApplications() {
  if (watching_) return;
  watching_ = true;
  entriesChanged_ =
      QObject::connect(&platform::DesktopEntries::shared(), &platform::DesktopEntries::changed,
                       [this] { platform::guarded([this] { armLockedExecutables(); }); });
  armLockedExecutables();
  lockListWatch_.SetMode(platform::Timer::kModeMultiple);
}

void LaunchListener::armLockedExecutables() {
  armedLockList_ = CurrentSettings().lockList;
  LockedExecutables locked = lockedExecutables(armedLockList_);
  lockedWatched_ = watchExecutables(locked.paths) && locked.everyNameResolved;
  lockedByPath_ = std::move(locked.applicationByPath);
  startedElsewhere_.clear();
  paceScan();
}

void LaunchListener::paceScan() {
  const bool quick =
      BlockState::shared().blockScreenUp() || CurrentSettings().lockAll || !lockedWatched_;
  setScanInterval(quick ? kQuickScan : kSlowScan);
}

}  // namespace locker
