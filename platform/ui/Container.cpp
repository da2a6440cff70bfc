#include "platform/ui/Container.h"

#include "platform/ui/Window.h"

namespace platform {

QPoint Container::originInWindow() {
  QWidget* own = containerWidget();
  QWidget* content = containerWindow().containerWidget();
  return own == content ? QPoint() : own->mapTo(content, QPoint());
}

}  // namespace platform
