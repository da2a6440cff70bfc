#include "platform/files/RunFolderHold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

RunFolderHold::RunFolderHold(const std::string& folder) {
  const std::string lock = folder + "/" + kLockName;
  // Not inherited: a child process must not keep the folder held.
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
}

RunFolderHold::~RunFolderHold() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
