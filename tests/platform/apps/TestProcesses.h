#pragma once

#include "tests/desktop/InstalledEntry.h"

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace apps_test {

using namespace std::chrono_literals;

// Runs the Qt event loop until `done` holds or `timeout` passes; answers `done()`.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s);

// A child process in its own process group; the group is killed and the child
// reaped when it goes.
class ChildProcess {
 public:
  struct Options {
    std::vector<std::string> extraEnvironment = {};  // NAME=value, added to ours
    bool quiet = false;                              // output to /dev/null
  };
  explicit ChildProcess(std::vector<std::string> argv);
  ChildProcess(std::vector<std::string> argv, Options options);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Reaps the child; its wait status, or nothing when it still runs at the timeout.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout = 10s);

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// A private folder, removed with everything in it when it goes.
class TempFolder {
 public:
  explicit TempFolder(const std::string& parent = {});
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Copies a file (an executable) and keeps its mode.
void copyFile(const std::string& from, const std::string& to);
void writeFile(const std::string& path, const std::string& text, int mode = 0644);

// Waits until the child has exec'd the program whose comm is `comm` and its
// arguments are in place (a fresh child briefly still shows the test program).
bool runs(const ChildProcess& child, const std::string& comm);

// A child of `parent` whose comm is `comm`; 0 when there is none.
pid_t childNamed(pid_t parent, const std::string& comm);

// The file name of this test program.
std::string ownFileName();

// The pid handed out last on the machine.
pid_t lastPid();

}  // namespace apps_test
