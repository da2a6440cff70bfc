#pragma once

#include <Qt>

namespace platform {

enum class TextAlign { Left, Center, Right };

inline Qt::Alignment horizontalAlignment(TextAlign align) {
  switch (align) {
    case TextAlign::Center:
      return Qt::AlignHCenter;
    case TextAlign::Right:
      return Qt::AlignRight;
    case TextAlign::Left:
      break;
  }
  return Qt::AlignLeft;
}

}  // namespace platform
