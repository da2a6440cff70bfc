#pragma once

#include "platform/ui/MenuBar.h"

namespace cutter {

// The program's menu bar: File (Quit) and Edit (Undo, Cut, Copy, Paste, Clear,
// About Quillmark). App builds the one instance when it is created and holds
// it; every window that shows it shows the same items. The Edit items work on
// the text field that has the focus; the main window handles About.
class CutterMenuBar : public platform::MenuBar {
 public:
  CutterMenuBar();
  // The instance App holds.
  static CutterMenuBar& instance();
};

}  // namespace cutter
