#pragma once

#include "platform/ui/Dialogs.h"

namespace platform {

class Window;

// The class library's message dialog: an icon, a message, an explanation and up
// to three buttons in the action (default), cancel and alternate-action roles.
// Built anew for each question; ShowModal returns the role of the button pressed.
class MessageDialog {
 public:
  struct Button {
    QString Caption;
    bool Visible = false;
  };
  enum class Result { Action, Cancel, Alternate };

  QString Title;
  QString Message;
  QString Explanation;
  DialogIcon Icon = DialogIcon::Note;
  Button ActionButton{QStringLiteral("OK"), true};
  Button CancelButton{QStringLiteral("Cancel"), false};
  Button AlternateActionButton{QStringLiteral("Don't Save"), false};

  Result ShowModal() const { return show(nullptr); }
  Result ShowModalWithin(Window& parent) const { return show(&parent); }

 private:
  Result show(Window* parent) const;
};

}  // namespace platform
