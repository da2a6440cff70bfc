#include "locker/guard/Class1.h"

#include "platform/ui/Screens.h"

#include <QCursor>

#include <cmath>

namespace locker {

int Class1::MoveCursorToPoint(float x, float y) {
  const QPoint origin = platform::ScreenRect(0).topLeft();
  QCursor::setPos(origin +
                  QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))));
  return 0;
}

}  // namespace locker
