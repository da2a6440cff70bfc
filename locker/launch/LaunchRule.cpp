#include "locker/launch/LaunchRule.h"

#include "locker/launch/NameMatch.h"

namespace locker {
namespace {

bool nameCanBeLocked(const std::string& name) { return !name.empty() && name != " "; }

}  // namespace

LaunchVerdict decideLaunch(const LaunchFacts& launch, const LockSettings& settings) {
  LaunchVerdict verdict;
  verdict.turnAway = launch.blockScreenUp && launch.application;
  const bool named = !launch.name.empty();
  const bool listed = named && listHasApplication(settings.lockList, launch.name, launch.role);
  const bool ignored = named && listHasApplication(settings.ignoreList, launch.name, launch.role);
  const bool mayBlock = !settings.locksOff && !launch.coversUp && !launch.blockScreenUp &&
                        nameCanBeLocked(launch.name);
  if (settings.lockAll) {
    verdict.block = mayBlock && launch.application && !launch.lockerItself && !ignored;
  } else {
    verdict.block = mayBlock && listed;
  }
  verdict.offer = launch.application && !ignored && !listed && settings.addByLaunch;
  return verdict;
}

}  // namespace locker
