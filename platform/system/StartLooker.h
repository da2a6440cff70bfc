#pragma once

#include "platform/system/Pidfd.h"
#include "platform/system/ProgramStarts.h"

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// The rounds of looks that program starts anywhere on the machine set off,
// on a thread of its own. A start opens a watched program loader; the new
// processes and recent execs are then looked at (ProgramStarts) at once and
// after 1, 2, 4 ... ms, at most 32 ms apart, while looks show something new
// or further starts are heard. Later starts wait in the kernel's queue until
// the next look. A look costs a stat for each new process and wakes no event
// loop: the owner is called, on this thread, only as a round begins and ends
// and when a look finds a program not examined yet.
class StartLooker {
 public:
  struct Calls {
    std::function<void()> roundBegan;
    // Once, until the owner has scanned().
    std::function<void()> unexamined;
    std::function<void()> roundEnded;
  };

  // loaderStarts: a non-blocking fanotify queue of the loaders' executions,
  // read only here from now on. newestPid: the last pid handed out, now.
  StartLooker(int loaderStarts, std::function<pid_t()> newestPid, Calls calls);
  ~StartLooker();
  StartLooker(const StartLooker&) = delete;
  StartLooker& operator=(const StartLooker&) = delete;

  // The owner scanned for what a look found: the programs of the recent
  // processes that examinedIn names need no closer look again. foundMore:
  // the scan found new processes or execs, so looks go on.
  void scanned(const std::function<bool(pid_t)>& examinedIn, bool foundMore);
  // No program counts as examined any more.
  void forget();

 private:
  void run();
  // Waits up to timeoutMs (-1: for a start); false once stopping.
  bool wait(int timeoutMs, bool forStart);
  // Reads what starts the queue holds; true when there were any.
  bool takeStarts();

  int loaderStarts_;
  std::function<pid_t()> newestPid_;
  Calls calls_;
  OwnedFd stop_;
  std::mutex startsMutex_;
  ProgramStarts starts_;
  std::atomic<bool> scanAsked_{false};
  std::atomic<bool> foundMore_{false};
  std::thread thread_;  // last, so it starts with everything above in place
};

}  // namespace platform
