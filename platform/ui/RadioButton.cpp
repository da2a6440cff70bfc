#include "platform/ui/RadioButton.h"

#include <QKeyEvent>
#include <QPointer>

namespace platform {
namespace {

// While an arrow key moves the choice: where the chosen button's Action put
// the focus. Qt focuses the chosen button after its click, which would take
// the focus from there.
struct ArrowMove {
  bool running = false;
  QPointer<QWidget> focusFromAction;
};

ArrowMove& arrowMove() {
  static ArrowMove move;
  return move;
}

bool isArrow(int key) {
  return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

}  // namespace

RadioButton::RadioButton(Container& container, const QString& name, Rect frame,
                         const QString& caption)
    : QRadioButton(caption, container.containerWidget()), Control(this, container, name, frame) {
  connect(this, &QRadioButton::toggled, this, [this](bool selected) {
    if (selected) raiseAction();
  });
}

void RadioButton::raiseAction() {
  QWidget* focusBefore = window()->focusWidget();
  Action();
  QWidget* focusAfter = window()->focusWidget();
  if (arrowMove().running && focusAfter != focusBefore) arrowMove().focusFromAction = focusAfter;
}

void RadioButton::SetValue(bool selected) {
  if (selected) {
    if (isChecked())
      Action();
    else
      setChecked(true);
    return;
  }
  // The selected button of an exclusive group refuses to be cleared directly.
  setAutoExclusive(false);
  setChecked(false);
  setAutoExclusive(true);
}

void RadioButton::keyPressEvent(QKeyEvent* event) {
  if (!isArrow(event->key()) || arrowMove().running) {
    QRadioButton::keyPressEvent(event);
    return;
  }
  arrowMove() = {true, nullptr};
  QRadioButton::keyPressEvent(event);
  const QPointer<QWidget> focus = arrowMove().focusFromAction;
  arrowMove() = {};
  if (focus && focus->isEnabled() && focus->isVisible()) focus->setFocus(Qt::OtherFocusReason);
}

}  // namespace platform
