#include "platform/ui/Screens.h"

#include "platform/core/Errors.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {

QScreen* screenAt(int index) {
  QList<QScreen*> screens = QGuiApplication::screens();
  QScreen* primary = QGuiApplication::primaryScreen();
  if (primary != nullptr) {
    screens.removeAll(primary);
    screens.prepend(primary);
  }
  if (index < 0 || index >= screens.size()) throw OutOfBoundsException();
  return screens[index];
}

}  // namespace

int ScreenCount() { return static_cast<int>(QGuiApplication::screens().size()); }
QRect ScreenRect(int index) { return screenAt(index)->geometry(); }
QRect ScreenAvailableRect(int index) { return screenAt(index)->availableGeometry(); }

}  // namespace platform
