// The launch decision: what the guard does with every application that starts.
#include "locker/app/App.h"
#include "locker/guard/Blockwin.h"
#include "locker/guard/CAE.h"
#include "locker/guard/LogEntry.h"
#include "locker/guard/NameMatch.h"

#include <unistd.h>

namespace locker {
namespace {

const std::string kApplicationType = "APPL";

bool nameCanBeLocked(const std::string& name) { return !name.empty() && name != " "; }

}  // namespace

void CAE::ApplicationLaunched(const platform::ProcessInfo& process) {
  // The locker counts as launched once its first window maps (the block
  // screen, when it starts hidden): it must never turn itself away.
  if (process.pid() == getpid()) return;
  App& app = App::instance();
  const std::string name = process.Name();
  const bool application = process.MacType() == kApplicationType;
  const std::string& role = process.Role();
  const std::string launcher = process.LaunchProcess().Name();
  app.currentappname = name;
  bool ignored = false;

  appendLog(app, {platform::Date(), name, launcher, "Launched"});

  // While the block screen is up nothing else may start, whatever the lists say.
  if (app.blockwinopen && application && turnAway(process, name, launcher)) return;

  if (app.settings.lockAll && name != app.ShortVersion() && !app.locksDisabled && !app.stayopen &&
      nameCanBeLocked(name) && application && !app.blockwinopen) {
    ignored = listHasApplication(app.settings.ignoreList, name, role);
    if (!ignored) block(process, launcher);
  }

  const bool listed = !name.empty() && listHasApplication(app.settings.lockList, name, role);
  ignored = (!name.empty() && listHasApplication(app.settings.ignoreList, name, role)) || ignored;

  // The lock list wins over the ignore list here, and the type does not count.
  if (listed && !app.settings.lockAll && !app.locksDisabled && !app.stayopen &&
      nameCanBeLocked(name) && !app.blockwinopen) {
    block(process, launcher);
  }

  if (application && !ignored && !listed && app.addingByLaunch) OfferApplication(name);
}

bool CAE::turnAway(const platform::ProcessInfo& process, const std::string& name,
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

void CAE::block(const platform::ProcessInfo& process, const std::string& launcher) {
  App& app = App::instance();
  const LogEntry blocked{platform::Date(), process.Name(), launcher, "Blocked"};
  appendLog(app, blocked);
  app.BlockApp = process.Name();
  app.doblock();
  if (Blockwin::exists()) Blockwin::instance().launched = process;
  if (app.settings.mailOn && app.settings.mailOnLock) app.mailAlert(blocked.alertLine());
}

}  // namespace locker
