#include "platform/system/AppEventsListener.h"

#include "platform/core/Guarded.h"
#include "platform/system/AppEvents.h"
#include "platform/system/DesktopEntries.h"
#include "platform/system/ProcessInfoFiles.h"
#include "platform/system/X11Windows.h"

#include <QSocketNotifier>

#include <unistd.h>

#include <utility>

namespace platform {
namespace {

// An exec is in progress when fanotify tells of it; this lets it finish.
constexpr int kScanAfterExecMs = 5;

}  // namespace

void AppEventsListener::DeleteLater::operator()(QSocketNotifier* notifier) const {
  notifier->setEnabled(false);
  notifier->deleteLater();
}

AppEventsListener::AppEventsListener(AppEvents& owner) : owner_(owner) {
  scanTimer_.setInterval(kScanIntervalMs);
  scanTimer_.setTimerType(Qt::CoarseTimer);
  connect(&scanTimer_, &QTimer::timeout, this, &AppEventsListener::onScanTimer);
  execScan_.setSingleShot(true);
  execScan_.setInterval(kScanAfterExecMs);
  connect(&execScan_, &QTimer::timeout, this, &AppEventsListener::onExecuted);
  connect(&execWatcher_, &ExecWatcher::executed, this, [this] {
    if (listening_ && !execScan_.isActive()) execScan_.start();
  });
}

AppEventsListener::~AppEventsListener() = default;

void AppEventsListener::listen() {
  if (listening_) return;
  listening_ = true;
  X11Windows& windows = X11Windows::shared();
  connect(&windows, &X11Windows::windowsChanged, this, &AppEventsListener::onWindowsChanged);
  connect(&windows, &X11Windows::activeWindowChanged, this,
          &AppEventsListener::onActiveWindowChanged);
  // What runs already is no launch; its end is still told.
  baseline_ = true;
  scan();
  baseline_ = false;
  frontPid_ = windows.ownerOf(windows.activeWindow());
  scanTimer_.start();
}

bool AppEventsListener::watchExecutables(const std::vector<std::string>& paths) {
  return execWatcher_.watch(paths);
}

void AppEventsListener::onScanTimer() {
  scan();
  deliver();
}

void AppEventsListener::onExecuted() {
  scan();
  // The exec may have been in a process seen long ago, which the scan does not read again.
  for (const ProcScanner::Record& record : scanner_.rereadAll()) {
    nameAgain(record.pid, record.startTime);
  }
  deliver();
}

void AppEventsListener::onWindowsChanged() {
  // Learn first the processes that mapped a window before a scan saw them.
  scan();
  for (const X11Windows::ClientWindow& window : X11Windows::shared().clientWindows()) {
    auto found = known_.find(window.pid);
    if (found != known_.end()) nameAgain(window.pid, found->second.process.startTime());
  }
  deliver();
}

void AppEventsListener::onActiveWindowChanged() {
  X11Windows& windows = X11Windows::shared();
  pid_t pid = windows.ownerOf(windows.activeWindow());
  if (pid <= 0 || pid == frontPid_) return;
  frontPid_ = pid;
  auto found = known_.find(pid);
  queue(Kind::Switched, found != known_.end() ? found->second.process : ProcessInfo(pid));
  deliver();
}

void AppEventsListener::onEnded(pid_t pid, std::uint64_t startTime) {
  ended(pid, startTime);
  deliver();
}

void AppEventsListener::scan() {
  ProcScanner::Changes changes = scanner_.scan();
  for (const ProcScanner::Record& record : changes.ended) ended(record.pid, record.startTime);
  for (auto [pid, startTime] : std::exchange(unsettled_, {})) nameAgain(pid, startTime);
  learn(changes.started);
  for (const ProcScanner::Record& record : changes.execed) {
    nameAgain(record.pid, record.startTime);
  }
}

void AppEventsListener::learn(const std::vector<ProcScanner::Record>& started) {
  uid_t me = getuid();
  std::shared_ptr<const DesktopEntries::Snapshot> entries = DesktopEntries::shared().snapshot();
  X11Windows& windows = X11Windows::shared();
  std::vector<const ProcScanner::Record*> mine;
  // All are named before any launcher is looked up: a parent may come later in the list.
  for (const ProcScanner::Record& record : started) {
    if (record.uid != me || record.kernelThread) continue;
    ProcessName name = nameProcess(record.pid, *entries, &windows);
    known_[record.pid] = Known{ProcessInfo(record.pid, record.startTime, std::move(name), {})};
    mine.push_back(&record);
  }
  for (const ProcScanner::Record* record : mine) {
    Known& known = known_[record->pid];
    ProcessInfo launcher = launcherOf(*record);
    known.process = ProcessInfo(record->pid, record->startTime, known.process.naming(), launcher);
    settle(known);
  }
}

// Tells a launch once it is an application of its own, or waits for a settled name.
void AppEventsListener::settle(Known& known) {
  const ProcessInfo& process = known.process;
  known.partOfParent = sameApplication(process.naming(), process.LaunchProcess());
  if (process.IsApplication() && !known.partOfParent) {
    report(known);
  } else if (!process.naming().settled) {
    unsettled_.emplace_back(process.pid(), process.startTime());
  }
}

// For a process not yet told of: it exec'd, or mapped a window.
void AppEventsListener::nameAgain(pid_t pid, std::uint64_t startTime) {
  auto found = known_.find(pid);
  if (found == known_.end()) return;
  Known& known = found->second;
  if (known.reported || known.process.startTime() != startTime) return;
  ProcessInfo launcher = known.process.LaunchProcess();
  ProcessName name = nameProcess(pid, *DesktopEntries::shared().snapshot(), &X11Windows::shared());
  known.process = ProcessInfo(pid, startTime, std::move(name), launcher);
  settle(known);
}

ProcessInfo AppEventsListener::launcherOf(const ProcScanner::Record& record) const {
  auto parent = known_.find(record.ppid);
  if (parent != known_.end()) return parent->second.process;
  // Another user's process: recorded, not pinned, so that many children of one
  // such parent hold no descriptors.
  std::optional<procfs::Stat> stat = procfs::readStat(record.ppid);
  if (record.ppid <= 0 || !stat) return {};
  return ProcessInfo(record.ppid, stat->startTime,
                     nameProcess(record.ppid, *DesktopEntries::shared().snapshot(), nullptr), {});
}

bool AppEventsListener::sameApplication(const ProcessName& child, const ProcessInfo& parent) {
  if (!parent.IsApplication()) return false;
  const ProcessName& mother = parent.naming();
  if (!child.desktopId.empty()) return child.desktopId == mother.desktopId;
  return !child.executable.empty() && child.executable == mother.executable;
}

void AppEventsListener::report(Known& known) {
  known.reported = true;
  // Pinned from here on: what the program does through it reaches this process only.
  const ProcessInfo& seen = known.process;
  std::optional<Pidfd> opened = Pidfd::open(seen.pid(), seen.startTime());
  if (!opened || opened->exited()) {
    if (!baseline_) {
      queue(Kind::Launched, seen);
      queue(Kind::Terminated, seen);
    }
    return;
  }
  auto pidfd = std::make_shared<const Pidfd>(std::move(*opened));
  known.process =
      ProcessInfo(seen.pid(), seen.startTime(), seen.naming(), seen.LaunchProcess(), pidfd);
  const ProcessInfo& process = known.process;
  if (!baseline_) queue(Kind::Launched, process);
  Running running{process, nullptr};
  running.ended.reset(new QSocketNotifier(pidfd->fd(), QSocketNotifier::Read));
  pid_t pid = process.pid();
  std::uint64_t startTime = process.startTime();
  connect(running.ended.get(), &QSocketNotifier::activated, this,
          [this, pid, startTime] { onEnded(pid, startTime); });
  running_.insert_or_assign(pid, std::move(running));
}

void AppEventsListener::ended(pid_t pid, std::uint64_t startTime) {
  auto known = known_.find(pid);
  if (known != known_.end() && known->second.process.startTime() == startTime) {
    known_.erase(known);
  }
  auto running = running_.find(pid);
  if (running == running_.end() || running->second.process.startTime() != startTime) return;
  queue(Kind::Terminated, running->second.process);
  running_.erase(running);
}

void AppEventsListener::queue(Kind kind, const ProcessInfo& process) {
  queue_.emplace_back(kind, process);
}

// Re-entrant: a handler that runs a nested event loop lets later events out
// from inside it, in the order they were heard.
void AppEventsListener::deliver() {
  std::weak_ptr<bool> alive = alive_;
  while (!queue_.empty()) {
    auto [kind, process] = std::move(queue_.front());
    queue_.pop_front();
    AppEvents& owner = owner_;
    guarded([&] {
      switch (kind) {
        case Kind::Launched:
          owner.ApplicationLaunched(process);
          break;
        case Kind::Terminated:
          owner.ApplicationTerminated(process);
          break;
        case Kind::Switched:
          owner.ApplicationSwitched(process);
          break;
      }
    });
    if (alive.expired()) return;  // the handler destroyed its listener
  }
}

}  // namespace platform
