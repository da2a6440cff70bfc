#pragma once

#include "platform/ui/Control.h"

#include <QToolButton>

namespace platform {

// A flat button with a caption.
class BevelButton : public QToolButton, public Control {
 public:
  BevelButton(Container& container, const QString& name, Rect frame, const QString& caption = {});

  QString Caption() const { return text(); }
  void SetCaption(const QString& caption) { setText(caption); }
  void Push() { Action(); }

  Event<void()> Action;
};

}  // namespace platform
