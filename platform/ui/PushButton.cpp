#include "platform/ui/PushButton.h"

namespace platform {

PushButton::PushButton(Container& container, const QString& name, Rect frame,
                       const QString& caption)
    : QPushButton(caption, container.containerWidget()), Control(this, container, name, frame) {
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { Action(); });
}

}  // namespace platform
