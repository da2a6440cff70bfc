#include "locker/windowbase/CautionDialog.h"

#include "platform/ui/MessageDialog.h"

namespace locker {

bool cautionAccepted(platform::Window& within, const QString& message, const QString& explanation) {
  platform::MessageDialog dialog;
  dialog.Icon = platform::DialogIcon::Caution;
  dialog.ActionButton.Caption = QStringLiteral("OK");
  dialog.CancelButton.Visible = true;
  dialog.AlternateActionButton.Visible = false;
  dialog.Message = message;
  dialog.Explanation = explanation;
  return dialog.ShowModalWithin(within) == platform::MessageDialog::Result::Action;
}

}  // namespace locker
