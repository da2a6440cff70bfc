#include "locker/launch/HeldApplications.h"

#include "platform/core/Guarded.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <utility>

namespace locker {
namespace {

// How soon a held process sent SIGCONT is stopped again.
constexpr std::chrono::milliseconds kWatchPeriod(10);

std::terminate_handler previousTerminate = nullptr;

void endHeldOnTheWayOut() { HeldApplications::shared().end(); }

[[noreturn]] void endHeldThenTerminate() {
  endHeldOnTheWayOut();
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

// Once, with the first hold: the program may end without its event loop
// returning (Qt exits when its X connection breaks) or by an exception.
void endHeldWhenTheProgramEnds() {
  static const bool installed = [] {
    std::atexit(endHeldOnTheWayOut);
    previousTerminate = std::set_terminate(endHeldThenTerminate);
    return true;
  }();
  (void)installed;
}

}  // namespace

HeldApplications& HeldApplications::shared() {
  static HeldApplications held;
  return held;
}

HeldApplications::HeldApplications() {
  watch_.setInterval(kWatchPeriod);
  watch_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&watch_, &QTimer::timeout, [this] {
    platform::guarded([this] {
      for (platform::StoppedTree& tree : held_) tree.keepStopped();
    });
  });
}

void HeldApplications::heldChanged() {
  if (held_.empty()) {
    watch_.stop();
  } else if (!watch_.isActive()) {
    watch_.start();
  }
}

bool HeldApplications::hold(const platform::ProcessInfo& process) {
  if (process.isNull()) return false;
  endHeldWhenTheProgramEnds();
  for (platform::StoppedTree& tree : held_) {
    if (tree.root() == process) {
      tree.keepStopped();
      return true;
    }
  }
  std::optional<platform::StoppedTree> stopped = platform::StoppedTree::stop(process);
  if (!stopped) return false;
  held_.push_back(std::move(*stopped));
  heldChanged();
  return true;
}

bool HeldApplications::holds(const platform::ProcessInfo& process) const {
  return std::any_of(held_.begin(), held_.end(),
                     [&](const platform::StoppedTree& tree) { return tree.root() == process; });
}

std::vector<platform::ProcessInfo> HeldApplications::held() const {
  std::vector<platform::ProcessInfo> roots;
  for (const platform::StoppedTree& tree : held_) roots.push_back(tree.root());
  return roots;
}

std::vector<platform::ProcessInfo> HeldApplications::release() {
  std::vector<platform::ProcessInfo> resumed;
  for (platform::StoppedTree& tree : std::exchange(held_, {})) {
    if (tree.resume() == 0) resumed.push_back(tree.root());
  }
  heldChanged();
  return resumed;
}

std::vector<platform::ProcessInfo> HeldApplications::end() {
  std::vector<platform::ProcessInfo> ended;
  for (platform::StoppedTree& tree : std::exchange(held_, {})) {
    if (tree.kill() == 0) ended.push_back(tree.root());
  }
  heldChanged();
  return ended;
}

void HeldApplications::endedElsewhere(const platform::ProcessInfo& process) {
  std::erase_if(held_, [&](platform::StoppedTree& tree) {
    if (!(tree.root() == process)) return false;
    tree.killStarted();
    return true;
  });
  heldChanged();
}

void HeldApplications::forgetAll() {
  held_.clear();
  heldChanged();
}

}  // namespace locker
