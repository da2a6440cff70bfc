#pragma once

#include "platform/ui/Control.h"

namespace cutter::video {

// The window edges a control keeps its distances to when the window is
// resized. Locked to both sides of a direction it stretches; locked only to
// the right or bottom it moves with that edge.
struct EdgeLocks {
  bool left = false;
  bool top = false;
  bool right = false;
  bool bottom = false;
};

// Moves or stretches `control` for a window that grew by dx and dy points
// (negative when it shrank).
void followEdges(platform::Control& control, const EdgeLocks& locks, int dx, int dy);

}  // namespace cutter::video
