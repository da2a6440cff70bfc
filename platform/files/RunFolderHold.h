#pragma once

#include <string>

namespace platform {

// A run's hold on a folder it made: an exclusive flock on a file inside it,
// kept while this object lives and let go when the process ends however it
// ends. removeFoldersOfEndedRuns takes a folder whose lock nobody holds as
// left behind, whatever process has the pid in its name by then.
class RunFolderHold {
 public:
  static constexpr const char* kLockName = "run.lock";

  // Not held when the lock file cannot be made or locked.
  explicit RunFolderHold(const std::string& folder);
  ~RunFolderHold();
  RunFolderHold(const RunFolderHold&) = delete;
  RunFolderHold& operator=(const RunFolderHold&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform
