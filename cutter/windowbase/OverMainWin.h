#pragma once

#include "platform/ui/Window.h"
#include "platform/ui/WindowDesign.h"

#include <QString>

namespace cutter {

// Sizes of a window that stands over the main window, in points.
struct OverMainWinSize {
  int width = 0;
  int height = 0;
  int minWidth = 64;
  int minHeight = 64;
  int maxWidth = 32000;
  int maxHeight = 32000;
};

// The design of a window that stands over the main window (the marker
// editors and the silence finder): no close or zoom button, shown at once.
platform::WindowDesign overMainWinDesign(const QString& title, const OverMainWinSize& size,
                                         bool minimizeButton, bool resizable);

// Puts window at the main window's left edge plus dx and its top plus dy,
// when it is not there already and a main window is open. `placing` is true
// while the window moves, so that its Moved handler can tell its own move
// from the user's.
void placeOverMainWin(platform::Window& window, int dx, int dy, bool& placing);

// Whether a window kept in front of the main window should come forward
// now: it shows but is not the active window, no other dialog is up, and
// this program is in front.
bool mayComeOverMainWin(const platform::Window& window);

}  // namespace cutter
