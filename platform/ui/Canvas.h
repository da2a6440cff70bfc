#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Picture.h"

#include <QWidget>

class QPainter;

namespace platform {

// A drawing surface: its backdrop picture, then whatever Paint draws over it.
// Takes no keyboard focus.
class Canvas : public QWidget, public Control {
 public:
  Canvas(Container& container, const QString& name, Rect frame);

  const Picture& Backdrop() const { return backdrop_; }
  void SetBackdrop(const Picture& picture);

  Event<void(QPainter& painter)> Paint;
  Event<bool(int x, int y)> MouseDown;
  Event<void(int x, int y)> MouseUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Picture backdrop_;
};

}  // namespace platform
