#pragma once

#include "platform/ui/Picture.h"

namespace cutter {

// The maker's logo, 60 x 60: the About window's backdrop. Made on first use and
// kept for the run.
platform::Picture makerLogo();

// The program's icon, 64 x 64: the main window's backdrop.
platform::Picture audioCutterIcon();

}  // namespace cutter
