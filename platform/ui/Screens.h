#pragma once

#include <QRect>

namespace platform {

// The screens, screen 0 being the main screen (Qt's primary screen), then the
// others in Qt's order. Rectangles are in global desktop coordinates.
int ScreenCount();
QRect ScreenRect(int index);           // throws OutOfBoundsException
QRect ScreenAvailableRect(int index);  // without panels and docks

}  // namespace platform
