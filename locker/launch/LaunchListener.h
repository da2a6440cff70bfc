#pragma once

#include "locker/core/Settings.h"
#include "locker/launch/LaunchRule.h"
#include "locker/launch/LockedExecutables.h"
#include "locker/launch/LogEntry.h"
#include "platform/core/Event.h"
#include "platform/system/AppEvents.h"

#include <QMetaObject>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace locker {

// The locker's listener of application events. The launch guard's listens from
// start-up to the end of the program; an instance that never Listens hears nothing.
// Every event runs on the main thread, one at a time.
class LaunchListener : public platform::AppEvents {
 public:
  LaunchListener();
  ~LaunchListener() override;

  // The launch guard's point of decision: logs the launch, turns it away while
  // the block screen is up, blocks a locked application, offers an unlisted
  // one in add-by-launch mode.
  void ApplicationLaunched(const platform::ProcessInfo& process) override;
  // Drops the timed applications that no longer run; stops the time-out when
  // none is left.
  void ApplicationTerminated(const platform::ProcessInfo& process) override;
  // Another application came to the front: while the block screen is up the
  // locker takes the front back.
  void ApplicationSwitched(const platform::ProcessInfo& process) override;
  // A locked executable is starting: when the file stands for one locked
  // application and the rule blocks it, the block screen comes up at once,
  // before its process is known (BlockAhead). The launch that follows is
  // attached to it (Block); when none of this session follows, or the
  // process turns out not to be blocked, the block is taken back (TakeBack)
  // and that file waits for its process from then on.
  void ExecutableStarting(const std::string& file) override;
  void ExecutableLookedInto(const std::string& file) override;

  // Raised with the name of an application on neither list while "Lock/Ignore
  // by launch" is on; the Protect tab offers it (ProtectTab::offerLaunchedApplication).
  platform::Event<void(const std::string& name)> OfferApplication;
  // Raised for a launch to be blocked, once it is the blocked name: the block
  // screen comes up over it.
  platform::Event<void(const platform::ProcessInfo& process)> Block;
  // Raised for a block ahead of its launch, for BlockState's blocked name;
  // Block or TakeBack follows.
  platform::Event<void()> BlockAhead;
  // The block raised ahead is withdrawn: nothing is logged, nothing is ended.
  platform::Event<void()> TakeBack;
  // Raised when the last application let through with the password has
  // ended: the idle time-out has nothing left to lock.
  platform::Event<void()> TimedApplicationsEnded;

  // From now on reads the lists and switches its decisions need in
  // `settings`, and arms the watch again as soon as the lock list changes.
  // Nothing is locked before.
  void follow(const Settings& settings);
  // The locker's own name, which is never blocked.
  std::string lockerName;
  // Raised with each record for the event log.
  platform::Event<void(const LogEntry& entry)> Logged;
  // Raised with the record of a blocked launch once the block screen is up
  // over it: the log mailer may mail it as an alert.
  platform::Event<void(const LogEntry& entry)> BlockLogged;

  // From now on, hears the launches of locked applications within
  // milliseconds: watches their executables, again whenever the lock list or
  // the installed applications change. Call after Listen.
  void watchLockedApplications();

  // Scans quickly only while an unwatched launch must be caught at once: the
  // block screen is up, every application is locked, or the locked
  // executables could not be watched. Else launches are only logged or
  // offered, and a slower scan spares the idle wake-ups. Call it when the
  // block screen comes or goes; settings changes pace it themselves.
  void paceScan();

  // At start-up, once the settings are read: the locked applications that run
  // already in this session are blocked as their launches are, all held under
  // one block; so is one left stopped by a run of the locker that died. Only
  // the lock list counts: with "Lock all applications" the desktop itself runs
  // among them, and they are left alone.
  void blockLockedAlreadyRunning();

  // The name of the process launched last (the Protect tab's Lock and Ignore
  // log it).
  const std::string& lastLaunched() const { return lastLaunched_; }

 private:
  // The launch decision; `asAtItsStart` decides as things were before a
  // block raised ahead for this very launch.
  void decide(const platform::ProcessInfo& process, bool asAtItsStart);
  void block(const platform::ProcessInfo& process, const std::string& launcher);
  // Ends the wait for the launch a block was raised ahead for: the block
  // withdrawn when asked, then the launches heard meanwhile decided.
  void endAwaiting(bool withdraw);
  // Whether a block raised ahead still waits for its launch: not once the
  // block screen has closed (answered while waiting).
  bool awaiting();
  // True when the launch was quit or killed.
  bool turnAway(const platform::ProcessInfo& process, const std::string& name,
                const std::string& launcher);
  // The process as the locked application whose program it runs (or is a
  // copy of), when its own name, which the user's own desktop entry may have
  // given it, is not on the lock list.
  platform::ProcessInfo asLockedProgram(const platform::ProcessInfo& process) const;
  void armLockedExecutables();
  void settingsChanged();
  LockSettings lockSettings() const;

  const Settings* settings_ = nullptr;
  std::string armedLockList_;
  std::string lastLaunched_;
  bool watching_ = false;
  bool lockedWatched_ = false;  // every locked name watched through its executables
  std::map<std::string, LockedExecutables::Locked> lockedByPath_;
  // The watched file whose launch a block raised ahead waits for.
  std::string awaitedFile_;
  // Launches heard while waiting, decided once the wait ends.
  std::vector<platform::ProcessInfo> heardMeanwhile_;
  // Launches of watched files still running: a copy started from one of them
  // is part of it, which its process alone can tell.
  std::vector<platform::ProcessInfo> runningWatched_;
  // Files started by others than this session's launches.
  std::set<std::string> startedElsewhere_;
  QMetaObject::Connection entriesChanged_;
  QMetaObject::Connection settingsChanged_;
};

}  // namespace locker
