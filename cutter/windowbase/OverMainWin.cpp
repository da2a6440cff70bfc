#include "cutter/windowbase/OverMainWin.h"

#include "cutter/windowbase/MainWindowFinder.h"

#include <QApplication>

namespace cutter {

platform::WindowDesign overMainWinDesign(const QString& title, const OverMainWinSize& size,
                                         bool minimizeButton, bool resizable) {
  return {
      .title = title,
      .width = size.width,
      .height = size.height,
      .visible = true,
      .closeButton = false,
      .minimizeButton = minimizeButton,
      .maximizeButton = false,
      .resizable = resizable,
      .minWidth = size.minWidth,
      .minHeight = size.minHeight,
      .maxWidth = size.maxWidth,
      .maxHeight = size.maxHeight,
      .tabsInLayoutOrder = true,
  };
}

void placeOverMainWin(platform::Window& window, int dx, int dy, bool& placing) {
  const platform::Window* main = openMainWindow();
  if (main == nullptr) return;
  const int left = main->Left() + dx;
  const int top = main->Top() + dy;
  if (window.Left() == left && window.Top() == top) return;
  placing = true;
  window.SetLeft(left);
  window.SetTop(top);
  placing = false;
}

bool mayComeOverMainWin(const platform::Window& window) {
  if (!window.Visible() || window.isActiveWindow()) return false;
  const QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal != &window) return false;
  return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

}  // namespace cutter
