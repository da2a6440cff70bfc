#pragma once

#include "platform/ui/Picture.h"

namespace cutter::video {

// The video cutter's icon, 64 x 64: the main window's backdrop. Made on first
// use and kept for the run.
platform::Picture videoCutterIcon();

}  // namespace cutter::video
