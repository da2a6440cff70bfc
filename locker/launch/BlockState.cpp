#include "locker/launch/BlockState.h"

#include "platform/system/ProcessInfoFiles.h"

namespace locker {

BlockState& BlockState::shared() {
  static BlockState state;
  return state;
}

void BlockState::cover() {
  if (phase_ == Phase::Idle) enter(Phase::Covering);
}

void BlockState::block() { enter(Phase::Blocking); }

void BlockState::end() { enter(Phase::Idle); }

void BlockState::enter(Phase phase) {
  if (phase == phase_) return;
  if (phase_ == Phase::Idle) coveredSince_ = platform::procfs::ticksSinceBoot();
  phase_ = phase;
  Changed(phase);
}

}  // namespace locker
