#include "platform/ui/RadioButton.h"

namespace platform {

RadioButton::RadioButton(Container& container, const QString& name, Rect frame,
                         const QString& caption)
    : QRadioButton(caption, container.containerWidget()), Control(this, container, name, frame) {
  connect(this, &QRadioButton::toggled, this, [this](bool selected) {
    if (selected) Action();
  });
}

void RadioButton::SetValue(bool selected) {
  if (selected) {
    if (isChecked())
      Action();
    else
      setChecked(true);
    return;
  }
  // The selected button of an exclusive group refuses to be cleared directly.
  setAutoExclusive(false);
  setChecked(false);
  setAutoExclusive(true);
}

}  // namespace platform
