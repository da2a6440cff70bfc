#include "locker/blockscreen/PointerMover.h"

#include "platform/ui/Screens.h"

#include <QCursor>

#include <cmath>

namespace locker {

int PointerMover::MoveCursorToPoint(float x, float y) {
  const QPoint origin = platform::ScreenRect(0).topLeft();
  QCursor::setPos(origin +
                  QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))));
  return 0;
}

}  // namespace locker
