#include "tests/support/ListClicks.h"

#include <QTest>
#include <QTreeWidget>

namespace test_support {

void clickListRow(QTreeWidget& list, int row, Qt::KeyboardModifiers modifiers) {
  const QRect cell = list.visualRect(list.model()->index(row, 0));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, cell.center());
}

}  // namespace test_support
