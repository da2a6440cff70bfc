#include "platform/ui/MessageDialog.h"

#include <vector>

namespace platform {

MessageDialog::Result MessageDialog::show(Window* parent) const {
  DialogRequest request;
  request.kind = DialogKind::MessageDialog;
  request.title = Title;
  request.text = Message;
  request.explanation = Explanation;
  request.icon = Icon;
  request.parent = parent;
  // Buttons in the order they read: action (the default), alternate, cancel.
  std::vector<Result> roles;
  const auto add = [&](const Button& button, Result role) {
    if (!button.Visible) return;
    request.buttons.append(button.Caption);
    roles.push_back(role);
  };
  add(ActionButton, Result::Action);
  add(AlternateActionButton, Result::Alternate);
  if (CancelButton.Visible) request.cancelButton = static_cast<int>(request.buttons.size());
  add(CancelButton, Result::Cancel);
  if (roles.empty()) {
    request.buttons.append(ActionButton.Caption);
    roles.push_back(Result::Action);
  }
  const DialogAnswer answer = showDialog(request);
  return roles[static_cast<size_t>(answer.buttonIndex(request))];
}

}  // namespace platform
