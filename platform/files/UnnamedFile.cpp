#include "platform/files/UnnamedFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace platform {
namespace {

constexpr int kPidDigits = 7;  // pid_max is at most 4194304
constexpr int kRandomChars = 6;

// A hidden name, ".partial-0001234-" and the given six characters.
std::string hiddenName(const std::string& folder, const std::string& last) {
  char pid[16];
  std::snprintf(pid, sizeof pid, "%0*d", kPidDigits, static_cast<int>(::getpid()));
  return folder + "/" + UnnamedFile::kHiddenPrefix + pid + "-" + last;
}

std::string randomChars() {
  static constexpr char kAlphabet[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[kRandomChars] = {};
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(std::rand());
  }
  std::string chars;
  for (const unsigned char byte : bytes) chars += kAlphabet[byte % (sizeof kAlphabet - 1)];
  return chars;
}

// Kernels and file systems without O_TMPFILE answer one of these.
bool unsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

}  // namespace

UnnamedFile::UnnamedFile(const std::string& folder, mode_t mode, Naming naming)
    : folder_(folder.empty() ? "." : folder) {
  if (naming == Naming::UnnamedWhereSupported) {
    fd_ = ::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd_ >= 0) return;
    if (!unsupported(errno)) {
      error_ = errno;
      return;
    }
  }
  std::string pattern = hiddenName(folder_, std::string(kRandomChars, 'X'));
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  hidden_ = pattern;
  if (::fchmod(fd_, mode & ~processUmask()) != 0) {
    error_ = errno;
    discard();
  }
}

UnnamedFile::~UnnamedFile() { discard(); }

void UnnamedFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!hidden_.empty()) ::unlink(hidden_.c_str());
  hidden_.clear();
}

int UnnamedFile::closeFile() {
  const int fd = fd_;
  fd_ = -1;
  return ::close(fd) == 0 ? 0 : errno;
}

int UnnamedFile::linkUnnamed(const std::string& target) {
  // AT_EMPTY_PATH needs CAP_DAC_READ_SEARCH; /proc's link to the descriptor
  // does the same for everyone.
  if (::linkat(fd_, "", AT_FDCWD, target.c_str(), AT_EMPTY_PATH) == 0) return 0;
  if (errno == EEXIST) return EEXIST;
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  return errno;
}

int UnnamedFile::linkNoReplace(const std::string& target) {
  if (fd_ < 0) return error_ != 0 ? error_ : EBADF;
  int error = 0;
  if (hidden_.empty()) {
    error = linkUnnamed(target);
  } else if (::renameat2(AT_FDCWD, hidden_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) ==
             0) {
    hidden_.clear();
  } else if (errno == EINVAL || errno == ENOSYS) {
    // No renameat2 here: link and unlink refuse an existing target as well.
    if (::link(hidden_.c_str(), target.c_str()) == 0) {
      ::unlink(hidden_.c_str());
      hidden_.clear();
    } else {
      error = errno;
    }
  } else {
    error = errno;
  }
  if (error != 0) {
    discard();
    return error_ = error;
  }
  return error_ = closeFile();
}

int UnnamedFile::replace(const std::string& target) {
  if (fd_ < 0) return error_ != 0 ? error_ : EBADF;
  if (hidden_.empty()) {
    // No call puts an unnamed file over a name: it gets a short hidden name
    // for the moment of the rename.
    for (int attempt = 0; hidden_.empty() && attempt < 100; ++attempt) {
      const std::string name = hiddenName(folder_, randomChars());
      const int error = linkUnnamed(name);
      if (error == 0) {
        hidden_ = name;
      } else if (error != EEXIST) {
        discard();
        return error_ = error;
      }
    }
    if (hidden_.empty()) {
      discard();
      return error_ = EEXIST;
    }
  }
  if (::rename(hidden_.c_str(), target.c_str()) != 0) {
    error_ = errno;
    discard();
    return error_;
  }
  hidden_.clear();
  return error_ = closeFile();
}

mode_t processUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0)
      return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8)) & 0777;
  }
  return 022;
}

bool UnnamedFile::isHiddenName(const std::string& name, pid_t* pid) {
  const std::string prefix = kHiddenPrefix;
  if (name.size() != prefix.size() + kPidDigits + 1 + kRandomChars || name.rfind(prefix, 0) != 0 ||
      name[prefix.size() + kPidDigits] != '-')
    return false;
  long value = 0;
  for (int i = 0; i < kPidDigits; ++i) {
    const char c = name[prefix.size() + static_cast<std::size_t>(i)];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value <= 0) return false;
  if (pid != nullptr) *pid = static_cast<pid_t>(value);
  return true;
}

}  // namespace platform
