#pragma once

#include "platform/system/ProcessInfo.h"
#include "platform/system/StoppedTree.h"

#include <QTimer>

#include <vector>

namespace locker {

// The applications a block holds stopped (SIGSTOP) from the moment they are
// recognised, each with every process it has started (StoppedTree): behind
// the block screen none of them runs or takes input, and a locker that dies
// without a word (SIGKILL, a crash) leaves them stopped rather than free. One
// found running while held (someone sent it SIGCONT) is stopped again at once.
// The password lets them run on (release); Cancel, or the locker ending while
// they are held, ends them (end). Should the program exit while any is held
// (its X connection lost, an exception escaping), they are ended on the way
// out. One per program; main thread only.
class HeldApplications {
 public:
  static HeldApplications& shared();

  // Stops `process` and what it started, and holds them; one held already is
  // held once. False when it could not be stopped (ended, not the user's).
  bool hold(const platform::ProcessInfo& process);
  bool holds(const platform::ProcessInfo& process) const;
  // The held applications themselves (the roots of what is held).
  std::vector<platform::ProcessInfo> held() const;

  // Lets every held application run on with what it started; answers those
  // that still ran.
  std::vector<platform::ProcessInfo> release();
  // Ends every held application with what it started (SIGKILL); answers the
  // applications it ended.
  std::vector<platform::ProcessInfo> end();
  // `process` was ended elsewhere (Cancel): what it started goes with it, and
  // it is held no more.
  void endedElsewhere(const platform::ProcessInfo& process);
  // No longer holds any, leaving them as they are: what Cancel could not end
  // stays stopped.
  void forgetAll();

 private:
  HeldApplications();
  void heldChanged();

  std::vector<platform::StoppedTree> held_;
  // While any is held: a look for one that runs again.
  QTimer watch_;
};

}  // namespace locker
