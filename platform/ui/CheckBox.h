#pragma once

#include "platform/ui/Control.h"

#include <QCheckBox>

namespace platform {

// A check box. Action is raised on every change of Value, by the user or by code.
class CheckBox : public QCheckBox, public Control {
 public:
  CheckBox(Container& container, const QString& name, Rect frame, const QString& caption = {});

  QString Caption() const { return text(); }
  void SetCaption(const QString& caption) { setText(caption); }
  bool Value() const { return isChecked(); }
  void SetValue(bool ticked) { setChecked(ticked); }

  Event<void()> Action;
};

}  // namespace platform
