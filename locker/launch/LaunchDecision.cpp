// The launch decision: what the guard does with every application that starts.
#include "locker/launch/BlockState.h"
#include "locker/launch/HeldApplications.h"
#include "locker/launch/LaunchListener.h"
#include "locker/launch/LaunchRule.h"
#include "locker/launch/LogEntry.h"
#include "locker/launch/NameMatch.h"
#include "locker/launch/RunningApps.h"

#include <unistd.h>

#include <utility>

namespace locker {
namespace {

const std::string kApplicationType = "APPL";

// What a running process tells of its launch; `name` is its name, read once.
LaunchFacts factsOf(const platform::ProcessInfo& process, const std::string& name,
                    const std::string& lockerName) {
  return {.name = name,
          .role = process.Role(),
          .application = process.MacType() == kApplicationType,
          .lockerItself = name == lockerName};
}

}  // namespace

void LaunchListener::ApplicationLaunched(const platform::ProcessInfo& process) {
  // The locker counts as launched once its first window maps (the block
  // screen, when it starts hidden): it must never turn itself away.
  if (process.pid() == getpid()) return;
  if (awaiting()) {
    if (process.Executable() != awaitedFile_) {
      heardMeanwhile_.push_back(process);
      return;
    }
    awaitedFile_.clear();
    decide(process, /*asAtItsStart=*/true);
    return;
  }
  decide(process, /*asAtItsStart=*/false);
}

void LaunchListener::decide(const platform::ProcessInfo& launched, bool asAtItsStart) {
  const platform::ProcessInfo process = asLockedProgram(launched);
  const std::string name = process.Name();
  const std::string launcher = process.LaunchProcess().Name();
  lastLaunched_ = name;
  Logged({platform::Date(), name, launcher, "Launched"});
  if (lockedByPath_.contains(process.Executable())) runningWatched_.push_back(process);

  const BlockState& state = BlockState::shared();
  LaunchFacts facts = factsOf(process, name, lockerName);
  facts.blockScreenUp = !asAtItsStart && state.blockScreenUp();
  facts.coversUp = !asAtItsStart && state.coversUp();
  const LaunchVerdict verdict = decideLaunch(facts, lockSettings());
  if (asAtItsStart) {
    if (verdict.block) block(process, launcher);
    endAwaiting(/*withdraw=*/!verdict.block);
    if (verdict.offer) OfferApplication(name);
    return;
  }
  // Heard late, it may be held already under the block up: it is the block's.
  if (HeldApplications::shared().holds(process)) return;
  // Nor is one that started before the covers went up a launch under them:
  // never turned away, it is held with the block when it is locked.
  if (facts.coversUp && process.startTime() < state.coveredSince()) {
    facts.blockScreenUp = facts.coversUp = false;
    const LaunchVerdict before = decideLaunch(facts, lockSettings());
    if (before.block && HeldApplications::shared().hold(process))
      Logged({platform::Date(), name, launcher, "Blocked"});
    if (before.offer) OfferApplication(name);
    return;
  }
  // While the block screen is up nothing else may start, whatever the lists say.
  if (verdict.turnAway && turnAway(process, name, launcher)) return;
  if (verdict.block) block(process, launcher);
  if (verdict.offer) OfferApplication(name);
}

void LaunchListener::blockLockedAlreadyRunning() {
  const LockSettings settings = lockSettings();
  if (settings.lockAll) return;
  for (const platform::ProcessInfo& running : runningApplications()) {
    if (running.pid() == getpid()) continue;
    const platform::ProcessInfo process = asLockedProgram(running);
    const std::string name = process.Name();
    const LaunchVerdict verdict = decideLaunch(factsOf(process, name, lockerName), settings);
    if (!verdict.block) continue;
    const std::string launcher = process.LaunchProcess().Name();
    if (!BlockState::shared().blockScreenUp()) {
      block(process, launcher);
    } else if (HeldApplications::shared().hold(process)) {
      // Under the block already up: the password lets it run on with the
      // blocked one, Cancel ends it with it.
      Logged({platform::Date(), name, launcher, "Blocked"});
    }
  }
}

void LaunchListener::ExecutableStarting(const std::string& file) {
  const BlockState& state = BlockState::shared();
  // A block already up turns the launch away once its process is known.
  if (state.coversUp() || startedElsewhere_.contains(file)) return;
  const auto locked = lockedByPath_.find(file);
  if (locked == lockedByPath_.end()) return;
  std::erase_if(runningWatched_,
                [](const platform::ProcessInfo& process) { return !process.IsRunning(); });
  for (const platform::ProcessInfo& process : runningWatched_) {
    if (process.Executable() == file) return;
  }
  const LaunchVerdict verdict = decideLaunch({.name = locked->second.name,
                                              .role = locked->second.role,
                                              .application = true,
                                              .lockerItself = locked->second.name == lockerName},
                                             lockSettings());
  if (!verdict.block) return;
  awaitedFile_ = file;
  BlockState::shared().blockedName = locked->second.name;
  BlockAhead();
  paceScan();
}

void LaunchListener::ExecutableLookedInto(const std::string& file) {
  if (!awaiting() || file != awaitedFile_) return;
  // No launch of this session followed: another session's, another user's, or
  // a copy started by the application itself.
  startedElsewhere_.insert(file);
  awaitedFile_.clear();
  endAwaiting(/*withdraw=*/true);
}

platform::ProcessInfo LaunchListener::asLockedProgram(const platform::ProcessInfo& process) const {
  if (listHasApplication(lockSettings().lockList, process.Name(), process.Role())) return process;
  auto locked = lockedByPath_.find(process.Executable());
  const std::string& copyOf = process.naming().copyOf;
  if (locked == lockedByPath_.end() && !copyOf.empty()) locked = lockedByPath_.find(copyOf);
  if (locked == lockedByPath_.end()) return process;
  platform::ProcessName name = process.naming();
  name.name = locked->second.name;
  name.role = locked->second.role;
  name.isApplication = true;
  name.type = kApplicationType;
  return process.renamed(std::move(name));
}

bool LaunchListener::awaiting() {
  if (awaitedFile_.empty()) return false;
  if (BlockState::shared().blockScreenUp()) return true;
  awaitedFile_.clear();
  endAwaiting(/*withdraw=*/false);
  return false;
}

void LaunchListener::endAwaiting(bool withdraw) {
  if (withdraw) TakeBack();
  for (const platform::ProcessInfo& process : std::exchange(heardMeanwhile_, {})) {
    decide(process, /*asAtItsStart=*/false);
  }
  paceScan();
}

bool LaunchListener::turnAway(const platform::ProcessInfo& process, const std::string& name,
                              const std::string& launcher) {
  if (process.QuitProcess() == 0) {
    Logged({platform::Date(), name, launcher, "Quit"});
    return true;
  }
  if (process.KillProcess() == 0) {
    Logged({platform::Date(), name, launcher, "Killed"});
    return true;
  }
  return false;
}

void LaunchListener::block(const platform::ProcessInfo& process, const std::string& launcher) {
  // Stopped first: its window must not be used while the block comes up.
  HeldApplications::shared().hold(process);
  const LogEntry blocked{platform::Date(), process.Name(), launcher, "Blocked"};
  Logged(blocked);
  BlockState::shared().blockedName = process.Name();
  Block(process);
  BlockLogged(blocked);
}

}  // namespace locker
