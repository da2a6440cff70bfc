#include "tests/support/KeyboardFocus.h"

#include "platform/testing/EventPump.h"
#include "platform/ui/Control.h"

#include <QApplication>
#include <QImage>
#include <QTest>

namespace test_support {

bool focusByKeyboard(QWidget& window, QWidget& widget) {
  window.activateWindow();
  if (!platform::testing::pumpUntil([&window] { return window.isActiveWindow(); })) return false;
  widget.setFocus(Qt::TabFocusReason);
  return QApplication::focusWidget() == &widget;
}

QString focusedName() {
  QString part;
  for (QWidget* widget = QApplication::focusWidget(); widget != nullptr;
       widget = widget->parentWidget()) {
    if (const auto* control = dynamic_cast<const platform::Control*>(widget))
      return part.isEmpty() ? control->Name() : control->Name() + "." + part;
    if (part.isEmpty()) part = widget->objectName();
  }
  return {};
}

QStringList tabThrough(int presses, bool backwards) {
  QStringList names;
  for (int i = 0; i < presses; ++i) {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) break;
    QTest::keyClick(focused, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                    backwards ? Qt::ShiftModifier : Qt::NoModifier);
    names << focusedName();
  }
  return names;
}

QStringList roundFromFirst(const QStringList& order, bool backwards) {
  QStringList round;
  const qsizetype count = order.size();
  for (qsizetype step = 1; step <= count; ++step)
    round << order[(backwards ? count - step : step) % count];
  return round;
}

bool showsFocus(QWidget& widget) {
  // Shift+Tab from the next stop lands on the widget as a user reaches it.
  widget.setFocus(Qt::TabFocusReason);
  QTest::keyClick(&widget, Qt::Key_Tab);
  if (QApplication::focusWidget() == &widget) return false;  // the only stop
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  if (QApplication::focusWidget() != &widget) return false;
  const QImage focused = widget.grab().toImage();
  QTest::keyClick(&widget, Qt::Key_Tab);
  const QImage unfocused = widget.grab().toImage();
  return focused != unfocused;
}

}  // namespace test_support
