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

// The /proc scan while a launch must be caught at once, and otherwise.
constexpr std::chrono::milliseconds kQuickScan(100);
constexpr std::chrono::milliseconds kSlowScan(1000);

}  // namespace

LaunchListener::LaunchListener() = default;

LaunchListener::~LaunchListener() {
  QObject::disconnect(entriesChanged_);
  QObject::disconnect(settingsChanged_);
}

void LaunchListener::follow(const Settings& settings) {
  settings_ = &settings;
  QObject::disconnect(settingsChanged_);
  settingsChanged_ = QObject::connect(&settings, &Settings::changed,
                                      [this] { platform::guarded([this] { settingsChanged(); }); });
}

void LaunchListener::settingsChanged() {
  if (!watching_) return;
  if (lockSettings().lockList != armedLockList_) {
    armLockedExecutables();
  } else {
    paceScan();
  }
}

LockSettings LaunchListener::lockSettings() const {
  if (settings_ == nullptr) return {};
  const LockerSettings& held = settings_->value();
  return {.lockList = held.lockList,
          .ignoreList = held.ignoreList,
          .lockAll = held.lockAll,
          .locksOff = held.locksDisabled,
          .addByLaunch = held.addingByLaunch};
}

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
}

void LaunchListener::armLockedExecutables() {
  armedLockList_ = lockSettings().lockList;
  LockedExecutables locked = lockedExecutables(armedLockList_);
  lockedWatched_ = watchExecutables(locked.paths) && locked.everyNameResolved;
  lockedByPath_ = std::move(locked.applicationByPath);
  startedElsewhere_.clear();
  paceScan();
}

void LaunchListener::paceScan() {
  const bool quick =
      BlockState::shared().blockScreenUp() || lockSettings().lockAll || !lockedWatched_;
  setScanInterval(quick ? kQuickScan : kSlowScan);
}

}  // namespace locker
