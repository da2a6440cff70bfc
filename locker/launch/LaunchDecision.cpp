// The launch decision: what the guard does with every application that starts.
#include "locker/app/App.h"
#include "locker/launch/BlockState.h"
#include "locker/launch/LaunchListener.h"
#include "locker/launch/LaunchRule.h"
#include "locker/launch/LogEntry.h"

#include <unistd.h>

namespace locker {
namespace {

const std::string kApplicationType = "APPL";

}  // namespace

void LaunchListener::ApplicationLaunched(const platform::ProcessInfo& process) {
  // The locker counts as launched once its first window maps (the block
  // screen, when it starts hidden): it must never turn itself away.
  if (process.pid() == getpid()) return;
  App& app = App::instance();
  const std::string name = process.Name();
  const std::string launcher = process.LaunchProcess().Name();
  lastLaunched_ = name;
  appendLog(app, {platform::Date(), name, launcher, "Launched"});

  const LaunchVerdict verdict = decideLaunch({.name = name,
                                              .role = process.Role(),
                                              .application = process.MacType() == kApplicationType,
                                              .lockerItself = name == app.ShortVersion(),
                                              .blockScreenUp = BlockState::shared().blockScreenUp(),
                                              .coversUp = BlockState::shared().coversUp()},
                                             {.lockList = app.settings.lockList,
                                              .ignoreList = app.settings.ignoreList,
                                              .lockAll = app.settings.lockAll,
                                              .locksOff = app.locksDisabled,
                                              .addByLaunch = app.addingByLaunch});
  // While the block screen is up nothing else may start, whatever the lists say.
  if (verdict.turnAway && turnAway(process, name, launcher)) return;
  if (verdict.block) block(process, launcher);
  if (verdict.offer) OfferApplication(name);
}

bool LaunchListener::turnAway(const platform::ProcessInfo& process, const std::string& name,
                              const std::string& launcher) {
  App& app = App::instance();
  if (process.QuitProcess() == 0) {
    appendLog(app, {platform::Date(), name, launcher, "Quit"});
    return true;
  }
  if (process.KillProcess() == 0) {
    appendLog(app, {platform::Date(), name, launcher, "Killed"});
    return true;
  }
  return false;
}

void LaunchListener::block(const platform::ProcessInfo& process, const std::string& launcher) {
  App& app = App::instance();
  const LogEntry blocked{platform::Date(), process.Name(), launcher, "Blocked"};
  appendLog(app, blocked);
  BlockState::shared().blockedName = process.Name();
  Block(process);
  if (app.settings.mailOn && app.settings.mailOnLock) app.mailAlert(blocked.alertLine());
}

}  // namespace locker
