#include "platform/system/Pidfd.h"

#include "platform/system/ProcessInfoFiles.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

OwnedFd& OwnedFd::operator=(OwnedFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

OwnedFd::~OwnedFd() {
  if (fd_ >= 0) ::close(fd_);
}

int OwnedFd::release() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

std::optional<Pidfd> Pidfd::open(pid_t pid, std::uint64_t startTime) {
  if (pid <= 0) return std::nullopt;
  // Syscalls rather than the libc wrappers: they are what every glibc >= 2.31 has.
  OwnedFd fd(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
  if (!fd.valid()) return std::nullopt;
  // Checked after opening: the pidfd now holds whatever process had the pid,
  // so the start time read now tells whether it is the one we mean.
  std::optional<procfs::Stat> stat = procfs::readStat(pid);
  if (!stat || stat->startTime != startTime) return std::nullopt;
  return Pidfd(std::move(fd), pid);
}

bool Pidfd::exited() const {
  pollfd ready{fd_.get(), POLLIN, 0};
  int result;
  do {
    result = ::poll(&ready, 1, 0);
  } while (result < 0 && errno == EINTR);
  return result > 0 && (ready.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

bool Pidfd::waitForExit(std::chrono::steady_clock::time_point deadline) const {
  for (;;) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{fd_.get(), POLLIN, 0};
    const int result = ::poll(&ready, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
    if (result >= 0 || errno != EINTR) return exited();
  }
}

int Pidfd::sendSignal(int signal) const {
  // The owner is read first: while the process has not ended its pid cannot be
  // taken over, so a check passed after the read vouches for what was read.
  bool own = procfs::isOwnProcess(pid_);
  if (exited()) return ESRCH;
  if (!own) return EPERM;
  if (syscall(SYS_pidfd_send_signal, fd_.get(), signal, nullptr, 0) != 0) return errno;
  return 0;
}

}  // namespace platform
