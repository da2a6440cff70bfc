#pragma once

#include "platform/ui/Control.h"

#include <QGroupBox>

namespace platform {

// A framed box with an optional caption. As a container it carries the controls
// placed on it: moving, hiding or disabling it moves, hides or disables them.
class GroupBox : public QGroupBox, public Control, public Container {
 public:
  GroupBox(Container& container, const QString& name, Rect frame, const QString& caption = {});

  QWidget* containerWidget() override { return this; }
  Window& containerWindow() override { return ownerWindow(); }

  QString Caption() const { return title(); }
  void SetCaption(const QString& caption) { setTitle(caption); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace platform
