#pragma once

#include "platform/ui/MenuBar.h"

namespace locker {

// The menu bar of the application and of the main window: File > Quit
// ("FileQuit", Cmd+Q) and the standard Edit commands. Built on first use.
platform::MenuBar& lockerMenuBar();

}  // namespace locker
