#include "locker/blockscreen/LockWindowDesign.h"

#include <QWidget>

namespace locker {

platform::WindowDesign lockWindowDesign(bool visible, bool fullScreen) {
  return {.title = QString(),
          .width = 300,
          .height = 300,
          .placement = platform::Placement::MainScreenCentred,
          .visible = visible,
          .closeButton = false,
          .minimizeButton = true,
          .maximizeButton = false,
          .resizable = false,
          .frameless = true,
          .stayOnTop = true,
          .fullScreen = fullScreen,
          .menuBarVisible = false};
}

void bypassWindowManager(QWidget& window) { window.setWindowFlag(Qt::X11BypassWindowManagerHint); }

bool nearEdge(int x, int y, int width, int height) {
  return x > width - kEdgeMargin || x < kEdgeMargin || y > height - kEdgeMargin || y < kEdgeMargin;
}

}  // namespace locker
