#pragma once

#include "platform/ui/Control.h"

#include <QPushButton>

namespace platform {

// A push button. Return presses the window's enabled, visible Default button and
// Escape its Cancel button, whichever control has the focus (a multi-line field
// keeps Return for itself).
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

 private:
  bool cancel_ = false;
};

}  // namespace platform
