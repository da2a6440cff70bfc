#pragma once

#include <QString>

namespace platform {

enum class Placement {
  Default,            // at left/top when given, else where the system puts it
  MainScreenCentred,  // centred on the main screen
  ParentCentred,      // centred over the parent of ShowWithin / ShowModalWithin
};

// A window's design properties, applied when it is built. Content size is the
// area below the menu bar where controls are placed. Designated initialisers must
// follow this order: `Window({.title = "About", .width = 280, .height = 300,
// .maximizeButton = false, .resizable = false})`.
struct WindowDesign {
  QString title;
  int width = 300;
  int height = 300;
  int left = -1;  // content position on the screen; -1 lets the placement decide
  int top = -1;
  Placement placement = Placement::Default;
  bool visible = true;  // shown at the end of the open sequence
  bool closeButton = true;
  bool minimizeButton = true;
  bool maximizeButton = true;
  bool resizable = true;
  bool frameless = false;
  bool stayOnTop = false;  // floats above other applications' windows
  bool fullScreen = false;
  bool menuBarVisible = true;
  int minWidth = 64;
  int minHeight = 64;
  int maxWidth = 32000;
  int maxHeight = 32000;
  // Tab and Shift+Tab go through the controls in the order they are laid out
  // (rows top to bottom, each left to right) rather than the order they were
  // made in.
  bool tabsInLayoutOrder = false;
};

}  // namespace platform
