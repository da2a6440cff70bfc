#include "platform/files/BoundedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace platform {
namespace {

ReadResult failed(int code) { return {false, code, {}}; }

}  // namespace

ReadResult readRegularFile(const std::string& path, std::size_t limit) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return failed(errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat info {};
  if (::fstat(fd, &info) != 0) return failed(errno);
  if (S_ISDIR(info.st_mode)) return failed(EISDIR);
  if (!S_ISREG(info.st_mode)) return failed(EINVAL);
  if (static_cast<std::uint64_t>(info.st_size) > limit) return failed(EFBIG);

  // One byte past the limit tells a file that grew meanwhile from one that fits.
  ReadResult result{true, 0, std::string(static_cast<std::size_t>(info.st_size) + 1, '\0')};
  std::size_t filled = 0;
  for (;;) {
    if (filled == result.bytes.size()) {
      if (filled > limit) return failed(EFBIG);
      result.bytes.resize(std::min(limit + 1, filled + 65536));
    }
    const ssize_t got = ::read(fd, result.bytes.data() + filled, result.bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failed(errno);
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled > limit) return failed(EFBIG);
  result.bytes.resize(filled);
  return result;
}

}  // namespace platform
