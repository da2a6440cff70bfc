#include "platform/ui/CheckBox.h"

namespace platform {

CheckBox::CheckBox(Container& container, const QString& name, Rect frame, const QString& caption)
    : QCheckBox(caption, container.containerWidget()), Control(this, container, name, frame) {
  connect(this, &QCheckBox::toggled, this, [this] { Action(); });
}

}  // namespace platform
