#include "cutter/video/VideoMovieWinLocks.h"

#include <algorithm>

namespace cutter::video {

void followEdges(platform::Control& control, const EdgeLocks& locks, int dx, int dy) {
  if (dx != 0 && locks.right) {
    if (locks.left)
      control.SetWidth(std::max(0, control.Width() + dx));
    else
      control.SetLeft(control.Left() + dx);
  }
  if (dy != 0 && locks.bottom) {
    if (locks.top)
      control.SetHeight(std::max(0, control.Height() + dy));
    else
      control.SetTop(control.Top() + dy);
  }
}

}  // namespace cutter::video
