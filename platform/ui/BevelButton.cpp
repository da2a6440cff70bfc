#include "platform/ui/BevelButton.h"

namespace platform {

BevelButton::BevelButton(Container& container, const QString& name, Rect frame,
                         const QString& caption)
    : QToolButton(container.containerWidget()), Control(this, container, name, frame) {
  setText(caption);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  connect(this, &QToolButton::clicked, this, [this] { Action(); });
}

}  // namespace platform
