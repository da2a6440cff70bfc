#pragma once

#include "platform/system/ProcessInfo.h"
#include "platform/system/ProcessInfoFiles.h"

#include <optional>
#include <vector>

namespace platform {

// A process and every process it has started, stopped together (SIGSTOP):
// none of them runs on while it is held, and none can start another unseen,
// since the tree is looked over again until a look finds every one stopped
// and nothing new. A process of the tree that was stopped already (a job the
// user suspended) is held as it is and left stopped on resume. Signals go
// through pidfds only. Main thread only.
class StoppedTree {
 public:
  // Stops `root` and what it started. Empty when `root` could not be stopped
  // (ended, not the user's).
  static std::optional<StoppedTree> stop(const ProcessInfo& root);

  const ProcessInfo& root() const { return root_; }

  // Stops again whatever of the tree is found running (sent SIGCONT by
  // someone), with what it started meanwhile; answers whether anything ran.
  // Cheap: one small read per process held while nothing ran.
  bool keepStopped();
  // Lets the tree run on, the processes it started first and the root last;
  // answers the root's result (0, else an errno value as ProcessInfo's).
  int resume();
  // Ends the whole tree (SIGKILL); answers the root's result.
  int kill();
  // Ends what the root started, once the root was ended elsewhere.
  void killStarted();

 private:
  struct Started {
    ProcessInfo process;
    bool stoppedBefore = false;  // stopped already when the hold began: left so
  };
  explicit StoppedTree(ProcessInfo root) : root_(std::move(root)) {}
  // Takes in a process of the tree; stops it unless it was stopped before.
  void take(const procfs::Stat& stat, bool stoppedBefore);
  // Looks the tree over until every process is stopped and none is new.
  void settle();
  bool holds(const procfs::Stat& stat) const;

  ProcessInfo root_;
  std::vector<Started> started_;  // parents before their children
};

}  // namespace platform
