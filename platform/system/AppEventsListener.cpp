#include "platform/system/AppEventsListener.h"

#include "platform/core/Guarded.h"
#include "platform/system/AppEvents.h"
#include "platform/system/DesktopEntries.h"
#include "platform/system/ProcessInfoFiles.h"
#include "platform/system/ProgramLoader.h"
#include "platform/system/ResolvedPath.h"
#include "platform/system/SessionPlace.h"
#include "platform/system/X11Windows.h"

#include <QSocketNotifier>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <utility>

namespace platform {
namespace {

// An exec is under way when fanotify tells of it: its process is looked for
// at once and again for kExecSpin, then after 1, 2, 4 ... ms while the exec
// finishes; after the last try every process is read again.
constexpr auto kExecSpin = std::chrono::milliseconds(2);
constexpr int kExecRetries = 7;
// Every process is read again after a loader's round at most this often.
constexpr auto kFullReadingInterval = std::chrono::seconds(1);
// How far back from the newest pid a new process is looked for.
constexpr pid_t kExecSearchDepth = 4096;

// Started within the last two seconds, as the scanner's young processes.
bool young(std::uint64_t startTime) {
  return procfs::ticksSinceBoot() - startTime <
         2 * static_cast<std::uint64_t>(procfs::ticksPerSecond());
}

bool runs(pid_t pid, const struct stat& file) {
  char path[32];
  std::snprintf(path, sizeof path, "/proc/%d/exe", static_cast<int>(pid));
  struct stat seen {};
  return ::stat(path, &seen) == 0 && seen.st_dev == file.st_dev && seen.st_ino == file.st_ino;
}

}  // namespace

void AppEventsListener::DeleteLater::operator()(QSocketNotifier* notifier) const {
  notifier->setEnabled(false);
  notifier->deleteLater();
}

AppEventsListener::AppEventsListener(AppEvents& owner) : owner_(owner) {
  scanTimer_.setInterval(kScanIntervalMs);
  scanTimer_.setTimerType(Qt::CoarseTimer);
  connect(&scanTimer_, &QTimer::timeout, this, &AppEventsListener::onScanTimer);
  execRetry_.setSingleShot(true);
  execRetry_.setTimerType(Qt::PreciseTimer);
  connect(&execRetry_, &QTimer::timeout, this, &AppEventsListener::catchExecutions);
  connect(&execWatcher_, &ExecWatcher::executed, this, &AppEventsListener::onExecuted);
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
  startLooking();
}

// A renamed copy of a watched executable, or one run from memory, opens no
// watched file, but it starts through the same program loader: the loader's
// start sets off scans that find it long before it can map a window.
bool AppEventsListener::watchExecutables(const std::vector<std::string>& paths) {
  watched_.clear();
  // What a program is named as may be a copy of a newly watched one.
  if (looker_) looker_->forget();
  std::set<std::string> loaders;
  for (const std::string& path : paths) {
    std::string real = resolvedPath(path);
    if (!real.empty()) watched_.push_back(std::move(real));
    std::string loader = programLoaderOf(path);
    if (!loader.empty()) loaders.insert(std::move(loader));
  }
  const bool executablesWatched = execWatcher_.watch(paths);
  const bool loadersWatched = loaderWatcher_.watch({loaders.begin(), loaders.end()});
  startLooking();
  return loadersWatched && executablesWatched;
}

void AppEventsListener::startLooking() {
  if (!listening_ || looker_) return;
  const int loaderStarts = loaderWatcher_.handOverExecutions();
  if (loaderStarts < 0) return;
  auto post = [this](void (AppEventsListener::*handler)()) {
    return [this, handler] { QMetaObject::invokeMethod(this, handler, Qt::QueuedConnection); };
  };
  looker_ = std::make_unique<StartLooker>(
      loaderStarts, [this] { return scanner_.newestPid(); },
      StartLooker::Calls{post(&AppEventsListener::onRoundBegan),
                         post(&AppEventsListener::onUnexaminedProgram),
                         post(&AppEventsListener::onRoundEnded)});
}

// The looks see every new pid and every recent exec, and ask for a scan when
// one needs it: the timed scan would only read the same processes again.
void AppEventsListener::onRoundBegan() { scanTimer_.stop(); }

// A program not examined yet has started: the scan names its process. What
// is named for good as no application by its own program, or is gone, needs
// no scan again. An application's program (a copy of a locked one among
// them), and what an interpreter or a loader runs, are looked into at each
// start.
void AppEventsListener::onUnexaminedProgram() {
  // A watched executable's start that waits to be read is told first, as it
  // would have been had the look come a moment later.
  std::weak_ptr<bool> alive = alive_;
  execWatcher_.readExecutions();
  if (alive.expired()) return;
  const bool found = scan();
  if (looker_) {
    looker_->scanned(
        [this](pid_t pid) {
          auto known = known_.find(pid);
          if (known == known_.end()) return !procfs::readStat(pid).has_value();
          const ProcessName& naming = known->second.process.naming();
          return naming.settled && !naming.isApplication &&
                 naming.executable == procfs::readExecutable(pid);
        },
        found);
  }
  deliver();
}

// At most once a while after a round, every process is read again for an
// exec in a process seen long ago.
void AppEventsListener::onRoundEnded() {
  scanTimer_.start();
  if (const auto now = std::chrono::steady_clock::now(); now >= nextFullReading_) {
    nextFullReading_ = now + kFullReadingInterval;
    scan();
    nameEveryProcessAgain();
  }
  deliver();
}

void AppEventsListener::onScanTimer() {
  scan();
  deliver();
}

void AppEventsListener::onExecuted(const std::string& file) {
  if (!listening_) return;
  if (std::find(pendingExecutions_.begin(), pendingExecutions_.end(), file) ==
      pendingExecutions_.end()) {
    pendingExecutions_.push_back(file);
  }
  // Told before the process is looked for: finding it waits for its exec to end.
  if (!file.empty()) {
    std::weak_ptr<bool> alive = alive_;
    AppEvents& owner = owner_;
    guarded([&] { owner.ExecutableStarting(file); });
    if (alive.expired()) return;
  }
  execRetries_ = 0;
  // The exec finishes within a fraction of a millisecond once its process
  // runs: on a busy machine a sleep of this process would cost far more than
  // trying again at once for a moment.
  const auto until = std::chrono::steady_clock::now() + kExecSpin;
  do {
    takeExecutions();
  } while (!pendingExecutions_.empty() && std::chrono::steady_clock::now() < until);
  catchExecutions();
}

void AppEventsListener::catchExecutions() {
  takeExecutions();
  if (!pendingExecutions_.empty()) {
    if (execRetries_ < kExecRetries) {
      execRetry_.start(1 << execRetries_++);
    } else {
      // Not found by its file (an exec in a process seen long ago, a file
      // replaced meanwhile, another user's process): every process of ours
      // is read again.
      std::vector<std::string> unfound = std::exchange(pendingExecutions_, {});
      scan();
      nameEveryProcessAgain();
      for (const std::string& file : unfound) queueLookedInto(file);
    }
  }
  deliver();
}

void AppEventsListener::takeExecutions() {
  std::erase_if(pendingExecutions_, [this](const std::string& file) {
    if (!takeExecution(file)) return false;
    queueLookedInto(file);
    return true;
  });
}

bool AppEventsListener::takeExecution(const std::string& file) {
  pid_t pid = execedProcess(file);
  if (pid <= 0) return false;
  std::optional<procfs::Stat> stat = procfs::readStat(pid);
  std::optional<procfs::Uids> uids = procfs::readUids(pid);
  if (!stat || !uids) return false;
  auto found = known_.find(pid);
  if (found != known_.end() && found->second.process.startTime() == stat->startTime) {
    if (!namedAfterExec(pid, stat->startTime)) return false;
  } else {
    ProcScanner::Record record;
    record.pid = pid;
    record.startTime = stat->startTime;
    record.ppid = stat->ppid;
    record.uid = uids->real;
    record.comm = stat->comm;
    learn({record});
    found = known_.find(pid);
    if (found == known_.end()) return true;  // not ours to tell of
  }
  // Caught between the switch of its executable and its arguments: soon again.
  return found->second.reported || found->second.process.naming().settled;
}

// Newest first among the pids no listing has seen, then the young processes
// of ours: a launch is nearly always a fresh process, and its exec replaced
// the executable that /proc shows. A process that the program forked before
// it was looked for (a terminal's child, not yet its shell) stands for the
// launch's first process, the one that exec'd: that one is answered.
pid_t AppEventsListener::execedProcess(const std::string& file) const {
  struct stat target {};
  if (file.empty() || ::stat(file.c_str(), &target) != 0) return 0;
  auto fresh = [&](pid_t pid) {
    if (!runs(pid, target) || procfs::readThreadGroup(pid) != pid) return pid_t{0};
    for (std::optional<procfs::Stat> stat = procfs::readStat(pid);
         stat && stat->ppid > 1 && runs(stat->ppid, target); stat = procfs::readStat(pid)) {
      pid = stat->ppid;
    }
    auto found = known_.find(pid);
    // One told of already counts when it ran another program then (a script
    // that exec'd this one).
    const bool untold = found == known_.end() || !found->second.reported ||
                        found->second.process.Executable() != file;
    return untold ? pid : pid_t{0};
  };
  pid_t newest = scanner_.newestPid();
  pid_t listed = scanner_.newestListedPid();
  if (newest > 0 && listed > 0 && newest >= listed) {
    for (pid_t pid = newest; pid > listed && pid > newest - kExecSearchDepth; --pid) {
      if (pid_t launch = fresh(pid)) return launch;
    }
  }
  const std::vector<pid_t>& young = scanner_.youngPids();
  for (auto pid = young.rbegin(); pid != young.rend(); ++pid) {
    if (pid_t launch = fresh(*pid)) return launch;
  }
  return 0;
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

bool AppEventsListener::scan() {
  ProcScanner::Changes changes = scanner_.scan();
  const bool found = !changes.started.empty() || !changes.execed.empty() || !unsettled_.empty() ||
                     !unsettledExecs_.empty();
  for (const ProcScanner::Record& record : changes.ended) ended(record.pid, record.startTime);
  for (auto [pid, startTime] : std::exchange(unsettled_, {})) nameAgain(pid, startTime);
  for (auto [pid, startTime] : std::exchange(unsettledExecs_, {})) {
    if (!namedAfterExec(pid, startTime)) unsettledExecs_.emplace_back(pid, startTime);
  }
  // Before the new ones: a child takes its parent's name as it is after the exec.
  for (const ProcScanner::Record& record : changes.execed) {
    if (!namedAfterExec(record.pid, record.startTime))
      unsettledExecs_.emplace_back(record.pid, record.startTime);
  }
  learn(changes.started);
  return found;
}

void AppEventsListener::learn(const std::vector<ProcScanner::Record>& started) {
  uid_t me = getuid();
  std::shared_ptr<const DesktopEntries::Snapshot> entries = DesktopEntries::shared().snapshot();
  std::vector<const ProcScanner::Record*> mine;
  // All are named before any launcher is looked up: a parent may come later in the list.
  for (const ProcScanner::Record& record : started) {
    if (record.uid != me || record.kernelThread) continue;
    // Taken in already from its exec.
    auto seen = known_.find(record.pid);
    if (seen != known_.end() && seen->second.process.startTime() == record.startTime) continue;
    // A fork that has not exec'd yet runs its parent's program: it is named
    // as its parent until its exec, which the scans see. A build or a script
    // starts most of its processes so, and they are gone before their exec's
    // name would matter.
    const ProcessInfo* parent = forkedFrom(record);
    ProcessName name = parent ? parent->naming() : this->name(record.pid, *entries);
    known_[record.pid] = Known{ProcessInfo(record.pid, record.startTime, std::move(name), {}),
                               false, false, baseline_};
    mine.push_back(&record);
  }
  for (const ProcScanner::Record* record : mine) {
    Known& known = known_[record->pid];
    ProcessInfo launcher = launcherOf(*record);
    known.process = ProcessInfo(record->pid, record->startTime, known.process.naming(), launcher);
    settle(known);
  }
}

// Tells a launch once it is an application of its own, or waits for a settled
// name: caught inside exec, a process may show its new executable before its
// arguments and environment, which tell its session. One that never shows
// them is taken as it is once it is no longer young.
void AppEventsListener::settle(Known& known) {
  const ProcessInfo& process = known.process;
  known.partOfParent = sameApplication(process.naming(), process.LaunchProcess());
  const bool settled = process.naming().settled || !young(process.startTime());
  if (settled && process.IsApplication() && !known.partOfParent) {
    report(known, /*launched=*/!baseline_);
  } else if (!settled) {
    unsettled_.emplace_back(process.pid(), process.startTime());
  }
}

// For a process not yet told of: it exec'd, or mapped a window.
void AppEventsListener::nameAgain(pid_t pid, std::uint64_t startTime) {
  auto found = known_.find(pid);
  if (found == known_.end()) return;
  Known& known = found->second;
  if (known.reported || known.process.startTime() != startTime) return;
  // Gone before it settled: no listing may come to tell its end, and a
  // zombie's name says nothing of the application it was.
  const std::optional<procfs::Stat> stat = procfs::readStat(pid);
  if (!stat || stat->startTime != startTime || stat->state == 'Z') {
    ended(pid, startTime);
    return;
  }
  ProcessInfo launcher = known.process.LaunchProcess();
  ProcessName name = this->name(pid, *DesktopEntries::shared().snapshot());
  known.process = ProcessInfo(pid, startTime, std::move(name), launcher);
  settle(known);
}

bool AppEventsListener::namedAfterExec(pid_t pid, std::uint64_t startTime) {
  auto found = known_.find(pid);
  if (found == known_.end() || found->second.process.startTime() != startTime) return true;
  Known& known = found->second;
  if (!known.reported) {
    nameAgain(pid, startTime);
    return true;
  }
  ProcessName name = this->name(pid, *DesktopEntries::shared().snapshot());
  if (!name.settled) return !young(startTime);
  const ProcessInfo launcher = known.process.LaunchProcess();
  if (!name.isApplication || name.executable == known.process.Executable() ||
      sameApplication(name, known.process) || sameApplication(name, launcher)) {
    return true;
  }
  known.process = ProcessInfo(pid, startTime, std::move(name), launcher);
  report(known, /*launched=*/true);
  return true;
}

void AppEventsListener::nameEveryProcessAgain() {
  for (const ProcScanner::Record& record : scanner_.rereadAll()) {
    nameAgain(record.pid, record.startTime);
  }
}

ProcessName AppEventsListener::name(pid_t pid, const DesktopEntries::Snapshot& entries) {
  ProcessName named = nameProcess(pid, entries, &X11Windows::shared());
  if (!watched_.empty()) nameAsCopy(pid, named, watched_, entries);
  return named;
}

const ProcessInfo* AppEventsListener::forkedFrom(const ProcScanner::Record& record) const {
  auto parent = known_.find(record.ppid);
  if (parent == known_.end() || !parent->second.process.naming().settled) return nullptr;
  const std::optional<std::string> parentComm = scanner_.commOf(record.ppid);
  return parentComm && *parentComm == record.comm ? &parent->second.process : nullptr;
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

void AppEventsListener::report(Known& known, bool launched) {
  known.reported = true;
  // An application of another of the user's sessions is none of this one's
  // launches, and nothing done here may reach it.
  if (!SessionPlace::own().holds(known.process.naming().session)) return;
  // Pinned from here on: what the program does through it reaches this process only.
  const ProcessInfo& seen = known.process;
  std::optional<Pidfd> opened = Pidfd::open(seen.pid(), seen.startTime());
  if (!opened || opened->exited()) {
    if (launched) {
      queue(Kind::Launched, seen);
      queue(Kind::Terminated, seen);
    }
    return;
  }
  auto pidfd = std::make_shared<const Pidfd>(std::move(*opened));
  known.process =
      ProcessInfo(seen.pid(), seen.startTime(), seen.naming(), seen.LaunchProcess(), pidfd);
  const ProcessInfo& process = known.process;
  if (launched) queue(Kind::Launched, process);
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
    // An application that ran before Listen, caught inside its exec and gone
    // before it settled: its end is told as it was last seen.
    const Known& gone = known->second;
    if (gone.runningBefore && !gone.reported && gone.process.IsApplication() &&
        !gone.partOfParent && SessionPlace::own().holds(gone.process.naming().session)) {
      queue(Kind::Terminated, gone.process);
    }
    known_.erase(known);
  }
  auto running = running_.find(pid);
  if (running == running_.end() || running->second.process.startTime() != startTime) return;
  queue(Kind::Terminated, running->second.process);
  running_.erase(running);
}

void AppEventsListener::queue(Kind kind, const ProcessInfo& process) {
  queue_.push_back({kind, process, {}});
}

void AppEventsListener::queueLookedInto(const std::string& file) {
  if (!file.empty()) queue_.push_back({Kind::LookedInto, {}, file});
}

// Re-entrant: a handler that runs a nested event loop lets later events out
// from inside it, in the order they were heard.
void AppEventsListener::deliver() {
  std::weak_ptr<bool> alive = alive_;
  while (!queue_.empty()) {
    auto [kind, process, file] = std::move(queue_.front());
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
        case Kind::LookedInto:
          owner.ExecutableLookedInto(file);
          break;
      }
    });
    if (alive.expired()) return;  // the handler destroyed its listener
  }
}

}  // namespace platform
