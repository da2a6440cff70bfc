#pragma once

namespace platform {

// A control's frame in window coordinates (points are pixels here): the control's
// left and top edges relative to the window's content area, whatever contains it.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

}  // namespace platform
