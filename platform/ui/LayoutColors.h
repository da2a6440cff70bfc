#pragma once

#include <QColor>
#include <QPalette>

namespace platform {

// The colours the layouts were drawn for: the class library's light window
// and its black-on-white text fields. Kept under any desktop theme, since the
// layouts' own text colours (black, greys, blue, red) are only readable there.
inline const QColor kLayoutWindowColor{0xEC, 0xEC, 0xEC};
inline const QColor kLayoutFieldColor{Qt::white};
inline const QColor kLayoutTextColor{Qt::black};
inline const QColor kLayoutDisabledTextColor{0x80, 0x80, 0x80};

// `colors` with `ground` and `text` set to a layout ground and black text;
// while disabled, grey text on the window's ground.
QPalette layoutColors(QPalette colors, QPalette::ColorRole ground, QPalette::ColorRole text,
                      const QColor& groundColor = kLayoutWindowColor);

}  // namespace platform
