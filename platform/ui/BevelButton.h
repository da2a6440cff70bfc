#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Picture.h"

#include <QToolButton>

namespace platform {

// A flat button with a caption and an optional icon.
class BevelButton : public QToolButton, public Control {
 public:
  BevelButton(Container& container, const QString& name, Rect frame, const QString& caption = {});

  QString Caption() const { return text(); }
  void SetCaption(const QString& caption) { setText(caption); }
  const Picture& Icon() const { return icon_; }
  void SetIcon(const Picture& picture);
  void Push() { Action(); }

  Event<void()> Action;

 private:
  Picture icon_;
};

}  // namespace platform
