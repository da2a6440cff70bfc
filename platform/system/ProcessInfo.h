#pragma once

#include "platform/system/Pidfd.h"
#include "platform/system/ProcessNaming.h"

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One process. A ProcessInfo made for a running process holds a pidfd on it,
// so nothing done through it can ever reach a later process that took over
// the pid; one recorded without a pidfd (a launcher seen earlier) is told from
// such a process by its start time. Its name is taken once, when the object is
// made. Signals go only to the current user's processes and only through a
// pidfd. A default-made ProcessInfo stands for no process: an empty name,
// never running, every request fails. Main thread only.
class ProcessInfo {
 public:
  ProcessInfo() = default;
  // The process that holds `pid` now, named now; its launcher is its parent now.
  explicit ProcessInfo(pid_t pid);
  // A process seen earlier, with its name and launcher as they were recorded
  // then, and the pidfd opened on it then, if any.
  ProcessInfo(pid_t pid, std::uint64_t startTime, ProcessName name, ProcessInfo launcher,
              std::shared_ptr<const Pidfd> pidfd = nullptr);

  // The same process (its pidfd and launcher kept) under another name.
  ProcessInfo renamed(ProcessName name) const;

  pid_t pid() const;
  std::uint64_t startTime() const;  // clock ticks since boot
  bool isNull() const { return data_ == nullptr; }

  const std::string& Name() const;
  std::string MacType() const;  // "APPL" for an application, else empty
  bool IsApplication() const;
  const std::string& Role() const;
  const std::string& Executable() const;
  const ProcessName& naming() const;

  // The process that launched this one: its parent when this one was first
  // seen. A null ProcessInfo (empty name) when there was none.
  ProcessInfo LaunchProcess() const;

  // Asks each of its windows to close (WM_DELETE_WINDOW, else the window
  // manager's _NET_CLOSE_WINDOW) and sends SIGTERM when it is still running a
  // few seconds later; sends SIGTERM at once when it has no window. 0 when the
  // request went out, else an errno value (EPERM: not ours; ESRCH: ended).
  int QuitProcess() const;
  // SIGKILL. 0 when sent, else an errno value as for QuitProcess.
  int KillProcess() const;
  // SIGSTOP: it neither runs nor handles its windows' input until
  // ContinueProcess (SIGCONT), and stays stopped if this program ends
  // first. 0 when sent, else an errno value as for QuitProcess.
  int StopProcess() const;
  int ContinueProcess() const;
  // Activates its first top-level window. 0 when asked, else ESRCH.
  int BringToFront() const;
  bool IsRunning() const;
  // Waits until it has ended, at most until `deadline`; answers whether it has.
  bool WaitForEnd(std::chrono::steady_clock::time_point deadline) const;

  // The current user's applications that run now in this session (see
  // SessionPlace), the oldest first.
  static std::vector<ProcessInfo> runningApplications();

  friend bool operator==(const ProcessInfo& a, const ProcessInfo& b) {
    return a.pid() == b.pid() && a.startTime() == b.startTime();
  }

 private:
  struct Data;
  explicit ProcessInfo(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
  // The process itself, or nothing when it has ended.
  std::shared_ptr<const Pidfd> process() const;
  std::shared_ptr<const Data> data_;
};

}  // namespace platform
