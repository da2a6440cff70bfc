#include "platform/ui/LayoutColors.h"

namespace platform {

QPalette layoutColors(QPalette colors, QPalette::ColorRole ground, QPalette::ColorRole text,
                      const QColor& groundColor) {
  colors.setColor(QPalette::Active, ground, groundColor);
  colors.setColor(QPalette::Inactive, ground, groundColor);
  // A disabled field sinks into the window, so it does not look as if it took typing.
  colors.setColor(QPalette::Disabled, ground, kLayoutWindowColor);
  colors.setColor(QPalette::Active, text, kLayoutTextColor);
  colors.setColor(QPalette::Inactive, text, kLayoutTextColor);
  colors.setColor(QPalette::Disabled, text, kLayoutDisabledTextColor);
  return colors;
}

}  // namespace platform
