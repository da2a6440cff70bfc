#include "platform/ui/Slider.h"

namespace platform {

Slider::Slider(Container& container, const QString& name, Rect frame)
    : QSlider(frame.height > frame.width ? Qt::Vertical : Qt::Horizontal,
              container.containerWidget()),
      Control(this, container, name, frame) {
  connect(this, &QSlider::valueChanged, this, [this] { ValueChanged(); });
}

}  // namespace platform
