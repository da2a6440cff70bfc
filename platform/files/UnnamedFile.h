#pragma once

#include <sys/types.h>

#include <string>

namespace platform {

// A new file in a folder that has no name until it is complete: made with
// O_TMPFILE and linked into place, so a process killed while writing leaves
// nothing behind. Where the file system has no unnamed files it gets a hidden
// name of fixed length, ".partial-<pid>-XXXXXX" (the pid in seven digits),
// whatever the final name is; dropped before it was put in place, that file
// is removed.
class UnnamedFile {
 public:
  enum class Naming { UnnamedWhereSupported, AlwaysNamed };

  static constexpr const char* kHiddenPrefix = ".partial-";

  // Check errorCode() afterwards (the errno of the failure, 0 when made).
  // mode is given before the umask, as to open(2).
  UnnamedFile(const std::string& folder, mode_t mode,
              Naming naming = Naming::UnnamedWhereSupported);
  ~UnnamedFile();
  UnnamedFile(const UnnamedFile&) = delete;
  UnnamedFile& operator=(const UnnamedFile&) = delete;

  int errorCode() const { return error_; }
  int fd() const { return fd_; }

  // Gives the file the name target (in its folder) and closes it; an existing
  // target is left alone and gives EEXIST. Returns 0 or the errno.
  int linkNoReplace(const std::string& target);
  // Puts the file over target atomically and closes it. Returns 0 or the errno.
  int replace(const std::string& target);

  // A hidden name as this class makes them, for pid: for sweeping leftovers.
  static bool isHiddenName(const std::string& name, pid_t* pid);

 private:
  int linkUnnamed(const std::string& target);
  int closeFile();
  void discard();

  std::string folder_;
  std::string hidden_;
  int fd_ = -1;
  int error_ = 0;
};

// The umask, read without changing it (umask() would race with other threads).
mode_t processUmask();

}  // namespace platform
