#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads of the files under /proc/<pid> that tell who a process is. Every
// reader answers empty when the process has gone or the file is not ours to
// read (another user's environment, executable link or command line).
namespace platform::procfs {

struct Stat {
  pid_t pid = 0;
  pid_t ppid = 0;
  char state = '?';
  std::string comm;             // at most 15 bytes, set by exec from the file name
  std::uint64_t startTime = 0;  // clock ticks since boot
  bool kernelThread = false;
};

struct Uids {
  uid_t real = 0;
  uid_t effective = 0;
};

// Parses the text of /proc/<pid>/stat; the command name may hold spaces and
// parentheses, so fields are counted from its last ')'.
std::optional<Stat> parseStat(std::string_view text);
std::optional<Stat> readStat(pid_t pid);
std::optional<Uids> readUids(pid_t pid);

// The process a task id belongs to (its thread group): the id itself for a
// process, another for a thread.
std::optional<pid_t> readThreadGroup(pid_t pid);

// True when the process's real and effective uid are the caller's.
bool isOwnProcess(pid_t pid);

// The resolved executable, without the kernel's " (deleted)" mark.
std::string readExecutable(pid_t pid);
std::vector<std::string> readCommandLine(pid_t pid);
std::string readWorkingDirectory(pid_t pid);

// Values of variables of the environment the process started with, in the
// order of `names`; empty where a variable is not set.
std::vector<std::optional<std::string>> environmentValues(
    pid_t pid, const std::vector<std::string_view>& names);

// The process's systemd unit path: the unified hierarchy's ("0::") or, on a
// legacy layout, the name=systemd one.
std::string readCgroup(pid_t pid);

// Now, in the clock ticks of Stat::startTime.
std::uint64_t ticksSinceBoot();
long ticksPerSecond();

// The whole of a small file; empty when it cannot be read.
std::optional<std::string> readSmallFile(const std::string& path, std::size_t limit = 1 << 20);

}  // namespace platform::procfs
