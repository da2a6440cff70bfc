#pragma once

#include <QString>

namespace platform {
class Control;
}

namespace locker {

// The locker's windows are laid out in points of the original screen, where a
// point is one pixel: a font of N points there is N pixels high here, whatever
// the screen's resolution. "System" (or empty) keeps the desktop's family.
void setControlFont(platform::Control& control, int pixels, const QString& family = {},
                    bool underline = false);

}  // namespace locker
