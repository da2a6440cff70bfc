#pragma once

#include "platform/ui/Picture.h"

namespace locker {

// The project's pictures, drawn on first use and cached: every call returns the
// same picture, so callers may compare them.
platform::Picture lockerIcon();    // the locker's icon, 64 x 64
platform::Picture makerLogo();     // the maker's logo, 64 x 64
platform::Picture statusColour();  // the status icon's colour picture, 128 x 128
platform::Picture statusMask();    // its mask: white where opaque, black where clear

}  // namespace locker
