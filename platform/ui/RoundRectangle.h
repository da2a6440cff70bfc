#pragma once

#include "platform/ui/Control.h"

#include <QColor>
#include <QWidget>

namespace platform {

// A filled rectangle with rounded corners and a border; a container for the
// controls drawn on it.
class RoundRectangle : public QWidget, public Control, public Container {
 public:
  RoundRectangle(Container& container, const QString& name, Rect frame);

  QWidget* containerWidget() override { return this; }
  Window& containerWindow() override { return ownerWindow(); }

  QColor FillColor() const { return fill_; }
  void SetFillColor(const QColor& color);
  void SetBorderColor(const QColor& color);
  void SetBorderWidth(int width);
  // The size of the ovals that round the corners.
  void SetOval(int width, int height);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QColor fill_ = Qt::white;
  QColor border_ = Qt::black;
  int borderWidth_ = 1;
  int ovalWidth_ = 8;
  int ovalHeight_ = 8;
};

}  // namespace platform
