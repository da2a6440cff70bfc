#pragma once

#include "platform/system/Pidfd.h"

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// Follows the process table, reading only the processes it has not seen
// before. A scan first reads the last pid handed out (the end of
// /proc/loadavg): while no process or thread was created nothing more is
// done, so an idle system costs one small read per scan; else the new pids
// are looked up one by one, and /proc is listed only now and then (which is
// also when ends are seen). Only the current
// user's processes are read and told (root's, when run as root); another
// user's are known by their pid alone.
class ProcScanner {
 public:
  struct Record {
    pid_t pid = 0;
    std::uint64_t startTime = 0;  // clock ticks since boot
    pid_t ppid = 0;
    uid_t uid = 0;  // real uid
    std::string comm;
    bool kernelThread = false;
  };
  struct Changes {
    std::vector<Record> started;
    std::vector<Record> ended;
    // Young processes of the current user whose comm changed since they were
    // first seen: they were caught between fork and exec, or exec'd again.
    std::vector<Record> execed;
  };

  ProcScanner();

  // False when /proc cannot be read.
  bool valid() const { return proc_.valid(); }
  Changes scan();
  // Reads the comm of every current-user process again, not only the young
  // ones: for when an exec is known to have happened somewhere.
  std::vector<Record> rereadAll();

  // The pid handed out last, now; and as of the last listing. The pids
  // between the two belong to processes (or threads) no listing has seen.
  pid_t newestPid() const { return lastPid(); }
  pid_t newestListedPid() const { return lastPid_; }
  // The current user's processes seen lately, as they were first seen.
  const std::vector<pid_t>& youngPids() const { return young_; }
  // The current user's process's comm as last read; empty for one not read.
  std::optional<std::string> commOf(pid_t pid) const;

 private:
  bool listPids(std::vector<pid_t>& pids);
  pid_t lastPid() const;
  void list(Changes& changes, std::uint64_t youngSince, std::vector<pid_t>& newlyYoung);
  void probe(Changes& changes, pid_t after, pid_t upTo, std::uint64_t youngSince,
             std::vector<pid_t>& newlyYoung);
  // Processes of ours seen in earlier scans are read again while young.
  void recheckYoung(Changes& changes, std::uint64_t youngSince);
  enum class Exec { None, Again, Gone };
  Exec execedSince(Record& record) const;

  OwnedFd proc_;
  OwnedFd loadavg_;
  pid_t lastPid_ = -1;
  std::chrono::steady_clock::time_point nextListing_;
  std::vector<char> buffer_;
  std::vector<pid_t> listed_;  // sorted, as of the last scan
  std::unordered_map<pid_t, Record> records_;
  std::vector<pid_t> young_;
  uid_t me_;
};

}  // namespace platform
