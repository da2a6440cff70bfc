#include "locker/mainwindow/PageControls.h"

#include "locker/windowbase/ControlFont.h"
#include "platform/core/Timer.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/EditField.h"
#include "platform/ui/PushButton.h"

namespace locker {

platform::PushButton* button(platform::Container& on, const char* name, platform::Rect frame,
                             const QString& caption, const QString& help) {
  auto* control = placeSystemControl<platform::PushButton>(on, name, frame, caption);
  control->SetHelpTag(help);
  return control;
}

platform::CheckBox* checkBox(platform::Container& on, const char* name, platform::Rect frame,
                             const QString& caption, const QString& help) {
  auto* control = placeSystemControl<platform::CheckBox>(on, name, frame, caption);
  control->SetHelpTag(help);
  return control;
}

platform::EditField* editField(platform::Container& on, const char* name, platform::Rect frame,
                               const QString& help) {
  auto* control = placeSystemControl<platform::EditField>(on, name, frame);
  control->SetHelpTag(help);
  return control;
}

void setTimer(platform::Timer& timer, int mode, int periodMs) {
  timer.SetPeriod(periodMs);
  timer.SetMode(mode);
}

}  // namespace locker
