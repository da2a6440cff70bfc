#pragma once

#include "platform/ui/Control.h"

#include <QRadioButton>

namespace platform {

// A radio button. The radio buttons with one container (a group box, a page, the
// window) form one group. Action is raised when a button becomes selected, by the
// user or by code, and by SetValue(true) also when it already was; never for the
// button being deselected. The arrow keys choose the next button of the group
// as a click does: where its Action puts the focus, the focus stays.
class RadioButton : public QRadioButton, public Control {
 public:
  RadioButton(Container& container, const QString& name, Rect frame, const QString& caption = {});

  QString Caption() const { return text(); }
  void SetCaption(const QString& caption) { setText(caption); }
  bool Value() const { return isChecked(); }
  void SetValue(bool selected);

  Event<void()> Action;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void raiseAction();
};

}  // namespace platform
