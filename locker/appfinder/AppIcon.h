#pragma once

#include "platform/ui/Picture.h"

#include <string>

namespace locker {

// The 16 x 16 icon that a desktop entry's Icon key names, from the icon theme
// or, for an absolute path, from that file; the null picture when the entry
// names none or it cannot be found.
platform::Picture desktopEntryIcon(const std::string& entryFile);

}  // namespace locker
