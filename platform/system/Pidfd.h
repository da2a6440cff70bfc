#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>

namespace platform {

// An owned file descriptor, closed when it goes.
class OwnedFd {
 public:
  OwnedFd() = default;
  explicit OwnedFd(int fd) : fd_(fd) {}
  OwnedFd(OwnedFd&& other) noexcept : fd_(other.release()) {}
  OwnedFd& operator=(OwnedFd&& other) noexcept;
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
  ~OwnedFd();

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release();

 private:
  int fd_ = -1;
};

// A process pinned by a pidfd: once opened it names that process and no other,
// whatever becomes of its pid, so a signal sent through it can never reach a
// process that took over the pid later.
class Pidfd {
 public:
  // Opens the process `pid` when it is still the one that started at
  // `startTime` (clock ticks since boot, from /proc/<pid>/stat). Empty when
  // it ended, when the pid now belongs to another process, or when pidfds are
  // not available.
  static std::optional<Pidfd> open(pid_t pid, std::uint64_t startTime);

  pid_t pid() const { return pid_; }
  int fd() const { return fd_.get(); }

  // True once the process has ended (a zombie counts as ended).
  bool exited() const;
  // Waits until the process has ended or `deadline` has passed; answers exited().
  bool waitForExit(std::chrono::steady_clock::time_point deadline) const;

  // Sends `signal` only when the process runs as the current user (its real
  // and effective uid are ours). Returns 0 when sent, else an errno value:
  // EPERM for another user's process, ESRCH when it has ended.
  int sendSignal(int signal) const;

 private:
  Pidfd(OwnedFd fd, pid_t pid) : fd_(std::move(fd)), pid_(pid) {}

  OwnedFd fd_;
  pid_t pid_ = 0;
};

}  // namespace platform
