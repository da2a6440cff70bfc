#include "platform/ui/ProgressBar.h"

#include <algorithm>

namespace platform {

ProgressBar::ProgressBar(Container& container, const QString& name, Rect frame)
    : QProgressBar(container.containerWidget()), Control(this, container, name, frame) {
  setTextVisible(false);
  apply();
}

void ProgressBar::SetMaximum(int maximum) {
  maximum_ = std::max(0, maximum);
  apply();
}

void ProgressBar::SetValue(int value) {
  value_ = value;
  apply();
}

void ProgressBar::apply() {
  setRange(0, maximum_);
  if (maximum_ > 0) setValue(std::clamp(value_, 0, maximum_));
}

}  // namespace platform
