#pragma once

#include <sys/types.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>

namespace platform {

// A cheap look at what the current user's processes have started lately, for
// every program start heard anywhere on the machine: the pids handed out since
// the last look and the processes seen lately, each by the executable it runs
// (one stat of /proc/<pid>/exe). Whether a start needs a closer look is told by
// its executable: one not examined yet since the last forget(). Another user's
// processes are not readable, and so not looked at.
class ProgramStarts {
 public:
  struct Look {
    bool changed = false;     // a new process, or one that runs another program
    bool unexamined = false;  // one runs a program not examined yet, or too many came
  };

  // Looks at the pids up to `newestPid` (the last one handed out).
  Look look(pid_t newestPid);
  // The programs that the processes seen lately run count as examined where
  // `examinedIn` says so of their process.
  void examine(const std::function<bool(pid_t)>& examinedIn);
  // No program counts as examined any more.
  void forget() { examined_.clear(); }

 private:
  // An executable as it is now: its file and its version of it.
  using Program = std::tuple<dev_t, ino_t, off_t, std::time_t, long>;
  static std::optional<Program> programOf(pid_t pid);
  struct Seen {
    Program program;
    std::chrono::steady_clock::time_point since;
  };

  pid_t lastLooked_ = 0;
  std::unordered_map<pid_t, Seen> recent_;
  std::set<Program> examined_;
};

}  // namespace platform
