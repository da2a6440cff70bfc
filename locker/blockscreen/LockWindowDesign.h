#pragma once

#include "platform/ui/Window.h"

class QWidget;

namespace locker {

// What the block screen and the covers of the other screens share: a bare
// window above the others, and the band along its edges that the pointer is
// kept out of.

// The pointer may come no closer than this to an edge of the screen.
inline constexpr int kEdgeMargin = 30;

platform::WindowDesign lockWindowDesign(bool visible, bool fullScreen);

// Maps the window straight away, without the window manager's round trip
// (reparenting into a frame), and keeps it out of the manager's focus and
// stacking: the window raises itself and takes the keyboard with its grab.
void bypassWindowManager(QWidget& window);

// Whether the point lies within kEdgeMargin of an edge of a width x height
// screen.
bool nearEdge(int x, int y, int width, int height);

}  // namespace locker
