#include "platform/system/StoppedTree.h"

#include "platform/system/ProcessTree.h"

#include <chrono>
#include <memory>
#include <thread>
#include <unordered_map>
#include <utility>

namespace platform {
namespace {

// How long a hold waits at most for the tree to come to rest: a process in
// the kernel (reading a disk) stops only once it comes out.
constexpr auto kSettleTime = std::chrono::milliseconds(200);
constexpr auto kStopPoll = std::chrono::microseconds(100);

bool stoppedState(char state) {
  return state == 'T' || state == 't' || state == 'Z' || state == 'X' || state == 'x';
}

// Still the process it was, and neither stopped nor ended.
bool runs(const ProcessInfo& process) {
  const std::optional<procfs::Stat> stat = procfs::readStat(process.pid());
  return stat && stat->startTime == process.startTime() && !stoppedState(stat->state);
}

}  // namespace

std::optional<StoppedTree> StoppedTree::stop(const ProcessInfo& root) {
  if (root.isNull()) return std::nullopt;
  const std::optional<procfs::Stat> rootStat = procfs::readStat(root.pid());
  if (!rootStat || rootStat->startTime != root.startTime()) return std::nullopt;
  // As things were before anything was stopped: what was stopped then, under
  // a parent that ran, was stopped by its user.
  const std::vector<procfs::Stat> before = descendantsOf(root.pid());
  if (root.StopProcess() != 0) return std::nullopt;
  std::unordered_map<pid_t, char> stateBefore{{root.pid(), rootStat->state}};
  for (const procfs::Stat& stat : before) stateBefore[stat.pid] = stat.state;
  StoppedTree tree(root);
  for (const procfs::Stat& stat : before)
    tree.take(stat, stat.state == 'T' && stateBefore[stat.ppid] != 'T');
  tree.settle();
  return tree;
}

void StoppedTree::take(const procfs::Stat& stat, bool stoppedBefore) {
  std::optional<Pidfd> pidfd = Pidfd::open(stat.pid, stat.startTime);
  if (!pidfd) return;  // ended meanwhile
  ProcessInfo process(stat.pid, stat.startTime, {}, {},
                      std::make_shared<const Pidfd>(std::move(*pidfd)));
  if (!stoppedBefore) process.StopProcess();
  started_.push_back({std::move(process), stoppedBefore});
}

bool StoppedTree::holds(const procfs::Stat& stat) const {
  for (const Started& held : started_) {
    if (held.process.pid() == stat.pid && held.process.startTime() == stat.startTime) return true;
  }
  return false;
}

// A process that still runs may start another after a look: each look comes
// once all are stopped, and the last one finds nothing new.
void StoppedTree::settle() {
  const auto deadline = std::chrono::steady_clock::now() + kSettleTime;
  auto anyRuns = [this] {
    if (runs(root_)) return true;
    for (const Started& held : started_) {
      if (runs(held.process)) return true;
    }
    return false;
  };
  for (;;) {
    while (anyRuns() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(kStopPoll);
    bool added = false;
    for (const procfs::Stat& stat : descendantsOf(root_.pid())) {
      if (holds(stat)) continue;
      take(stat, false);
      added = true;
    }
    if (!added || std::chrono::steady_clock::now() >= deadline) return;
  }
}

bool StoppedTree::keepStopped() {
  std::erase_if(started_, [](const Started& held) { return !held.process.IsRunning(); });
  bool ran = false;
  auto stopAgain = [&ran](const ProcessInfo& process) {
    if (!runs(process)) return;
    process.StopProcess();
    ran = true;
  };
  stopAgain(root_);
  for (const Started& held : started_) stopAgain(held.process);
  if (ran) settle();
  return ran;
}

int StoppedTree::resume() {
  for (auto held = started_.rbegin(); held != started_.rend(); ++held) {
    if (!held->stoppedBefore) held->process.ContinueProcess();
  }
  return root_.ContinueProcess();
}

int StoppedTree::kill() {
  const int result = root_.KillProcess();
  killStarted();
  return result;
}

void StoppedTree::killStarted() {
  for (const Started& held : started_) held.process.KillProcess();
  started_.clear();
}

}  // namespace platform
