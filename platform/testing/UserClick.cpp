#include "platform/testing/UserClick.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace platform::testing {

bool clickLikeUser(QWidget& control) {
  const QString name = control.objectName().isEmpty()
                           ? QString::fromLatin1(control.metaObject()->className())
                           : control.objectName();
  if (!control.isVisible()) {
    ADD_FAILURE() << "clicked " << name.toStdString() << ", which the user cannot see";
    return false;
  }
  if (!control.isEnabled()) {
    ADD_FAILURE() << "clicked " << name.toStdString() << ", which is disabled";
    return false;
  }
  QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, control.rect().center());
  return true;
}

}  // namespace platform::testing
