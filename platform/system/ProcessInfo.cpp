#include "platform/system/ProcessInfo.h"

#include "platform/system/Pidfd.h"
#include "platform/system/ProcessInfoFiles.h"
#include "platform/system/SessionPlace.h"
#include "platform/system/X11Windows.h"

#include <QCoreApplication>
#include <QTimer>

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>

namespace platform {
namespace {

// How long a window asked to close has before the process is terminated.
constexpr int kQuitGraceMs = 3000;

const std::string kEmpty;

}  // namespace

struct ProcessInfo::Data {
  pid_t pid = 0;
  std::uint64_t startTime = 0;
  ProcessName name;
  std::shared_ptr<const Pidfd> pidfd;  // pins the process, when it ran when this was made
  pid_t parentPid = 0;
  std::uint64_t parentStart = 0;
  std::shared_ptr<const Data> launcher;  // recorded when first seen, else looked up on demand
};

namespace {

std::shared_ptr<const Pidfd> pin(pid_t pid, std::uint64_t startTime) {
  std::optional<Pidfd> pidfd = Pidfd::open(pid, startTime);
  return pidfd ? std::make_shared<const Pidfd>(std::move(*pidfd)) : nullptr;
}

}  // namespace

ProcessInfo::ProcessInfo(pid_t pid) {
  std::optional<procfs::Stat> stat = procfs::readStat(pid);
  if (!stat) return;
  auto data = std::make_shared<Data>();
  data->pid = pid;
  data->startTime = stat->startTime;
  data->pidfd = pin(pid, stat->startTime);
  // Ended before it could be pinned: stand for none.
  if (!data->pidfd) return;
  data->name = nameProcess(pid);
  if (std::optional<procfs::Stat> parent = procfs::readStat(stat->ppid)) {
    data->parentPid = stat->ppid;
    data->parentStart = parent->startTime;
  }
  data_ = std::move(data);
}

ProcessInfo::ProcessInfo(pid_t pid, std::uint64_t startTime, ProcessName name, ProcessInfo launcher,
                         std::shared_ptr<const Pidfd> pidfd) {
  auto data = std::make_shared<Data>();
  data->pid = pid;
  data->startTime = startTime;
  data->name = std::move(name);
  data->pidfd = std::move(pidfd);
  data->launcher = launcher.data_;
  if (launcher.data_) {
    data->parentPid = launcher.data_->pid;
    data->parentStart = launcher.data_->startTime;
  }
  data_ = std::move(data);
}

ProcessInfo ProcessInfo::renamed(ProcessName name) const {
  if (!data_) return {};
  auto data = std::make_shared<Data>(*data_);
  data->name = std::move(name);
  return ProcessInfo(std::shared_ptr<const Data>(std::move(data)));
}

pid_t ProcessInfo::pid() const { return data_ ? data_->pid : 0; }
std::uint64_t ProcessInfo::startTime() const { return data_ ? data_->startTime : 0; }
const std::string& ProcessInfo::Name() const { return data_ ? data_->name.name : kEmpty; }
std::string ProcessInfo::MacType() const { return data_ ? data_->name.type : std::string(); }
bool ProcessInfo::IsApplication() const { return data_ && data_->name.isApplication; }
const std::string& ProcessInfo::Role() const { return data_ ? data_->name.role : kEmpty; }
const std::string& ProcessInfo::Executable() const {
  return data_ ? data_->name.executable : kEmpty;
}

const ProcessName& ProcessInfo::naming() const {
  static const ProcessName kNone;
  return data_ ? data_->name : kNone;
}

ProcessInfo ProcessInfo::LaunchProcess() const {
  if (!data_) return {};
  if (data_->launcher) return ProcessInfo(data_->launcher);
  if (data_->parentPid <= 0) return {};
  std::optional<procfs::Stat> parent = procfs::readStat(data_->parentPid);
  if (!parent || parent->startTime != data_->parentStart) return {};
  ProcessInfo found(data_->parentPid);
  return found.startTime() == data_->parentStart ? found : ProcessInfo();
}

std::shared_ptr<const Pidfd> ProcessInfo::process() const {
  if (!data_) return nullptr;
  std::shared_ptr<const Pidfd> pidfd =
      data_->pidfd ? data_->pidfd : pin(data_->pid, data_->startTime);
  return pidfd && !pidfd->exited() ? pidfd : nullptr;
}

int ProcessInfo::QuitProcess() const {
  std::shared_ptr<const Pidfd> process = this->process();
  if (!process) return ESRCH;
  // Another user's windows are not ours to close either.
  if (!procfs::isOwnProcess(data_->pid)) return EPERM;
  bool asked = false;
  for (const X11Windows::ClientWindow& window : X11Windows::shared().windowsOf(data_->pid)) {
    asked = X11Windows::shared().requestClose(window.id) || asked;
  }
  if (!asked || !QCoreApplication::instance()) return process->sendSignal(SIGTERM);
  QTimer::singleShot(kQuitGraceMs, QCoreApplication::instance(), [process] {
    if (!process->exited()) process->sendSignal(SIGTERM);
  });
  return 0;
}

int ProcessInfo::KillProcess() const {
  std::shared_ptr<const Pidfd> process = this->process();
  return process ? process->sendSignal(SIGKILL) : ESRCH;
}

int ProcessInfo::StopProcess() const {
  std::shared_ptr<const Pidfd> process = this->process();
  return process ? process->sendSignal(SIGSTOP) : ESRCH;
}

int ProcessInfo::ContinueProcess() const {
  std::shared_ptr<const Pidfd> process = this->process();
  return process ? process->sendSignal(SIGCONT) : ESRCH;
}

int ProcessInfo::BringToFront() const {
  if (!IsRunning()) return ESRCH;
  for (const X11Windows::ClientWindow& window : X11Windows::shared().windowsOf(data_->pid)) {
    if (X11Windows::shared().activate(window.id)) return 0;
  }
  return ESRCH;
}

bool ProcessInfo::IsRunning() const { return process() != nullptr; }

bool ProcessInfo::WaitForEnd(std::chrono::steady_clock::time_point deadline) const {
  std::shared_ptr<const Pidfd> process = this->process();
  return process == nullptr || process->waitForExit(deadline);
}

std::vector<ProcessInfo> ProcessInfo::runningApplications() {
  std::vector<ProcessInfo> running;
  std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
  if (!proc) return running;
  std::shared_ptr<const DesktopEntries::Snapshot> entries = DesktopEntries::shared().snapshot();
  const SessionPlace session = SessionPlace::own();
  while (dirent* item = readdir(proc.get())) {
    char* end = nullptr;
    long pid = std::strtol(item->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    std::optional<procfs::Stat> stat = procfs::readStat(static_cast<pid_t>(pid));
    if (!stat || stat->kernelThread) continue;
    ProcessName name = nameProcess(static_cast<pid_t>(pid), *entries, &X11Windows::shared());
    if (!name.isApplication || !session.holds(name.session)) continue;
    auto data = std::make_shared<Data>();
    data->pid = static_cast<pid_t>(pid);
    data->startTime = stat->startTime;
    data->pidfd = pin(data->pid, data->startTime);
    if (!data->pidfd) continue;
    data->name = std::move(name);
    if (std::optional<procfs::Stat> parent = procfs::readStat(stat->ppid)) {
      data->parentPid = stat->ppid;
      data->parentStart = parent->startTime;
    }
    running.push_back(ProcessInfo(std::move(data)));
  }
  std::sort(running.begin(), running.end(), [](const ProcessInfo& a, const ProcessInfo& b) {
    return a.startTime() != b.startTime() ? a.startTime() < b.startTime() : a.pid() < b.pid();
  });
  return running;
}

}  // namespace platform
