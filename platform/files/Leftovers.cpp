#include "platform/files/Leftovers.h"

#include "platform/files/RunFolderHold.h"
#include "platform/files/UnnamedFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <functional>

namespace platform {
namespace {

constexpr std::size_t kRandomChars = 6;  // of mkstemp and mkdtemp
constexpr std::time_t kStaleSeconds = 10 * 60;

bool isRandomChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool endsWithRandomChars(const std::string& name, std::size_t from) {
  if (name.size() != from + kRandomChars) return false;
  for (std::size_t i = from; i < name.size(); ++i)
    if (!isRandomChar(name[i])) return false;
  return true;
}

bool processRuns(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

// "<prefix>-<pid>-XXXXXX": the pid, else 0.
pid_t runFolderPid(const std::string& name, const std::string& prefix) {
  if (name.size() <= prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0 ||
      name[prefix.size()] != '-')
    return 0;
  const std::size_t digits = prefix.size() + 1;
  const std::size_t dash = name.find('-', digits);
  if (dash == std::string::npos || dash == digits || dash - digits > 7 ||
      !endsWithRandomChars(name, dash + 1))
    return 0;
  long pid = 0;
  for (std::size_t i = digits; i < dash; ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return static_cast<pid_t>(pid);
}

// Calls remove for each entry of folder that is ours, with its lstat.
void forOwnEntries(
    const std::string& folder,
    const std::function<void(int dirFd, const std::string&, const struct stat&)>& remove) {
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return;
  DIR* dir = ::fdopendir(dirFd);
  if (dir == nullptr) {
    ::close(dirFd);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    struct stat info {};
    if (::fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (info.st_uid != ::getuid()) continue;
    remove(dirFd, name, info);
  }
  ::closedir(dir);
}

// Whether the run folder `name` in dirFd is still held by its run: by the
// lock inside it where it has one (so a pid used again does not count),
// else by the pid in its name. `released` takes the lock while the folder
// goes, so a run cannot take it up meanwhile.
bool runFolderHeld(int dirFd, const std::string& name, pid_t pid, int* released) {
  const int folderFd =
      ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folderFd < 0) return true;
  const int lockFd =
      ::openat(folderFd, RunFolderHold::kLockName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  ::close(folderFd);
  if (lockFd < 0) return processRuns(pid);
  if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
    ::close(lockFd);
    return true;
  }
  *released = lockFd;
  return false;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

void removeFoldersOfEndedRuns(const std::string& folder, const std::string& prefix) {
  forOwnEntries(folder, [&](int dirFd, const std::string& name, const struct stat& info) {
    const pid_t pid = runFolderPid(name, prefix);
    int lock = -1;
    if (pid <= 0 || !S_ISDIR(info.st_mode) || runFolderHeld(dirFd, name, pid, &lock)) return;
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(folder) / name, ignored);
    if (lock >= 0) ::close(lock);
  });
}

void removeFileLeftovers(const std::string& target) {
  const std::string folder = folderOf(target);
  const std::string oldPrefix = "." + target.substr(target.rfind('/') + 1) + ".";
  const std::time_t now = std::time(nullptr);
  forOwnEntries(folder, [&](int dirFd, const std::string& name, const struct stat& info) {
    if (!S_ISREG(info.st_mode)) return;
    pid_t pid = 0;
    const bool ended = UnnamedFile::isHiddenName(name, &pid) && !processRuns(pid);
    const bool stale = name.compare(0, oldPrefix.size(), oldPrefix) == 0 &&
                       endsWithRandomChars(name, oldPrefix.size()) &&
                       now - info.st_mtime > kStaleSeconds;
    if (ended || stale) ::unlinkat(dirFd, name.c_str(), 0);
  });
}

}  // namespace platform
