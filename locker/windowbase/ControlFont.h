#pragma once

#include "platform/ui/Rect.h"

#include <QString>

#include <utility>

namespace platform {
class Container;
class Control;
}  // namespace platform

namespace locker {

// The locker's windows are laid out in points of the original screen, where a
// point is one pixel: a font of N points there is N pixels high here, whatever
// the screen's resolution. "System" (or empty) keeps the desktop's family.
void setControlFont(platform::Control& control, int pixels, const QString& family = {},
                    bool underline = false);

inline constexpr int kSystemFontSize = 12;

// Creates a control in the system font at 12 points.
template <class T, class... Args>
T* placeSystemControl(platform::Container& on, const char* name, platform::Rect frame,
                      Args&&... args) {
  auto* control = new T(on, QString::fromLatin1(name), frame, std::forward<Args>(args)...);
  setControlFont(*control, kSystemFontSize);
  return control;
}

}  // namespace locker
