#pragma once

#include "platform/system/ProcessInfo.h"

#include <vector>

namespace locker {

// The applications a block holds stopped (SIGSTOP) from the moment they are
// recognised: behind the block screen they neither run nor take input, and
// a locker that dies without a word (SIGKILL, a crash) leaves them stopped
// rather than free. The password lets them run on (release); Cancel, or the
// locker ending while they are held, ends them (end). Should the program
// exit while any is held (its X connection lost, an exception escaping), they
// are ended on the way out. One per program; main thread only.
class HeldApplications {
 public:
  static HeldApplications& shared();

  // Stops `process` and holds it; one held already is held once. False when
  // it could not be stopped (ended, not the user's).
  bool hold(const platform::ProcessInfo& process);
  bool holds(const platform::ProcessInfo& process) const;
  const std::vector<platform::ProcessInfo>& held() const { return held_; }

  // Lets every held application run on; answers those that still ran.
  std::vector<platform::ProcessInfo> release();
  // Ends every held application (SIGKILL); answers those it ended.
  std::vector<platform::ProcessInfo> end();
  // No longer holds `process` (it was ended elsewhere).
  void forget(const platform::ProcessInfo& process);
  // No longer holds any, leaving them as they are: what Cancel could not end
  // stays stopped.
  void forgetAll() { held_.clear(); }

 private:
  HeldApplications() = default;
  std::vector<platform::ProcessInfo> held_;
};

}  // namespace locker
