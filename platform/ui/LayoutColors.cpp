#include "platform/ui/LayoutColors.h"

namespace platform {

QPalette layoutColors(QPalette colors, QPalette::ColorRole ground, QPalette::ColorRole text,
                      const QColor& groundColor) {
  colors.setColor(ground, groundColor);
  colors.setColor(QPalette::Active, text, kLayoutTextColor);
  colors.setColor(QPalette::Inactive, text, kLayoutTextColor);
  colors.setColor(QPalette::Disabled, text, kLayoutDisabledTextColor);
  return colors;
}

}  // namespace platform
