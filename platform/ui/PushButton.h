#pragma once

#include "platform/ui/Control.h"

#include <QPushButton>

namespace platform {

// A push button. Return and Enter press the button that has the focus; with
// the focus on any other control they press the window's enabled, visible
// Default button (a multi-line field keeps Return for itself). Escape presses
// the Cancel button, whichever control has the focus.
class PushButton : public QPushButton, public Control {
 public:
  PushButton(Container& container, const QString& name, Rect frame, const QString& caption = {});

  QString Caption() const { return text(); }
  void SetCaption(const QString& caption) { setText(caption); }
  bool Default() const { return isDefault(); }
  void SetDefault(bool isDefaultButton) { setDefault(isDefaultButton); }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool isCancelButton) { cancel_ = isCancelButton; }

  // Raises Action as a click does.
  void Push() { Action(); }

  Event<void()> Action;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool cancel_ = false;
};

}  // namespace platform
