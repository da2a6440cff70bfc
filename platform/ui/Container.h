#pragma once

#include <QPoint>

class QWidget;

namespace platform {

class Window;

// Something controls can be placed on: a window's content area, a group box, a
// round rectangle or a page of a tab panel. Controls are always positioned in
// window coordinates; the container only decides what carries, shows and hides them.
class Container {
 public:
  // The Qt widget the controls become children of.
  virtual QWidget* containerWidget() = 0;
  virtual Window& containerWindow() = 0;

  // Where containerWidget()'s top-left corner lies in window coordinates.
  QPoint originInWindow();

 protected:
  ~Container() = default;
};

}  // namespace platform
