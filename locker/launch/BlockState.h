#pragma once

#include "platform/core/Event.h"

#include <cstdint>
#include <string>
#include <vector>

namespace locker {

// What the locker holds up over locked launches, for every part of the
// program to read: nothing (idle), covers going up over the screens before the
// block screen comes (covering), or the block screen up over one application
// (blocking). The block screen drives it; the others follow its Changed event.
// One per program.
class BlockState {
 public:
  enum class Phase { Idle, Covering, Blocking };

  static BlockState& shared();

  Phase phase() const { return phase_; }
  bool blockScreenUp() const { return phase_ == Phase::Blocking; }
  // Covers are up over the other screens, the block screen with them or not yet.
  bool coversUp() const { return phase_ != Phase::Idle; }

  // A block is being raised: covers first. A block screen already up stays up.
  void cover();
  // The block screen is up.
  void block();
  // The block screen has closed, answered or failed to come up: the covers go.
  void end();

  // When the covers went up, in the clock ticks of a process's start time: a
  // launch heard later may have started before.
  std::uint64_t coveredSince() const { return coveredSince_; }

  // The application blocked last: the block screen names it, the password and
  // Cancel act on it, the idle time-out blocks it again. Kept after the block.
  std::string blockedName;
  // The applications let through with the password, each name once, in the
  // order of their first unlock; the idle time-out locks them again.
  std::vector<std::string> timedApplications;

  platform::Event<void(Phase)> Changed;

 private:
  void enter(Phase phase);

  Phase phase_ = Phase::Idle;
  std::uint64_t coveredSince_ = 0;
};

}  // namespace locker
