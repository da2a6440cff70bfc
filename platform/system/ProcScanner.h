#pragma once

#include "platform/system/Pidfd.h"

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// Follows the process table by listing /proc and reading only the processes
// it has not seen before. A scan first reads the last pid handed out (the end
// of /proc/loadavg): while no process or thread was created the listing is
// skipped, so an idle system costs one small read per scan. Processes of every
// user are listed; a caller picks its own. Ends are seen at the next listing.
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

 private:
  bool listPids(std::vector<pid_t>& pids);
  pid_t lastPid() const;
  void list(Changes& changes, std::uint64_t youngSince, std::vector<pid_t>& newlyYoung);
  // Processes of ours seen in earlier scans are read again while young.
  void recheckYoung(Changes& changes, std::uint64_t youngSince);
  bool execedSince(Record& record) const;

  OwnedFd proc_;
  OwnedFd loadavg_;
  pid_t lastPid_ = -1;
  std::vector<char> buffer_;
  std::vector<pid_t> listed_;  // sorted, as of the last scan
  std::unordered_map<pid_t, Record> records_;
  std::vector<pid_t> young_;
  uid_t me_;
};

}  // namespace platform
