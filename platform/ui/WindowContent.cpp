#include "platform/ui/WindowContent.h"

#include "platform/ui/LayoutColors.h"
#include "platform/ui/Window.h"

#include <QMouseEvent>

namespace platform {

WindowContent::WindowContent(Window& owner) : QWidget(&owner), owner_(owner) {
  setMouseTracking(true);
  // The layouts' texts are dark colours meant for the class library's light
  // window, so the content area keeps that light ground under a dark theme.
  setPalette(layoutColors(palette(), QPalette::Window, QPalette::WindowText));
  setAutoFillBackground(true);
}

void WindowContent::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  owner_.MouseDown(at.x(), at.y());
  event->accept();
}

void WindowContent::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  owner_.MouseUp(at.x(), at.y());
  event->accept();
}

void WindowContent::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->buttons() != Qt::NoButton)
    owner_.MouseDrag(at.x(), at.y());
  else
    owner_.MouseMove(at.x(), at.y());
  event->accept();
}

}  // namespace platform
