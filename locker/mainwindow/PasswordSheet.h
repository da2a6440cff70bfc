#pragma once

#include "platform/ui/Window.h"

#include <functional>

namespace locker {

// What the password sheets share: their frame, and how they sit over MainWin
// with the status item off while they are up.

// Shown only through ShowModalWithin, which brings it up.
platform::WindowDesign passwordSheetDesign();

// The window manager's close acts as the sheet's Cancel; quitting closes it as
// it is.
void closeAsCancel(platform::Window& sheet, std::function<void()> cancel);

// Moves the sheet just below and right of MainWin, or, while MainWin is out
// of sight, to the middle of the screen the pointer is on.
void placeOverMainWin(platform::Window& sheet);

// The status item's menu is off while a sheet is up.
void setStatusItemEnabled(bool enabled);

}  // namespace locker
