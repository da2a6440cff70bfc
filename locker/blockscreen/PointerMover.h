#pragma once

namespace locker {

// Places the pointer: the block screen and its covers send it back onto the
// block screen's Cancel button.
class PointerMover {
 public:
  // Moves the pointer to (x, y) of the main display, the one the block screen
  // covers. Answers 0.
  int MoveCursorToPoint(float x, float y);
};

}  // namespace locker
