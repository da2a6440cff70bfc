#pragma once

#include "platform/ui/Window.h"

#include <functional>

namespace cutter {

// How windows below the main window find it without knowing its class: the
// main window's layer hands in a finder, and the open main window (or
// nullptr) is what it returns.
platform::Window* openMainWindow();
void setMainWindowFinder(std::function<platform::Window*()> find);

}  // namespace cutter
