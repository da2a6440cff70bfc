#pragma once

#include <QWidget>

namespace platform {

class Window;

// A window's content area: the parent of its controls and the receiver of mouse
// events on the window's background (clicks that no control took).
class WindowContent : public QWidget {
 public:
  explicit WindowContent(Window& owner);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  Window& owner_;
};

}  // namespace platform
