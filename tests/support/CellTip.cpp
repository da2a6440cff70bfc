#include "tests/support/CellTip.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QTreeWidget>

namespace test_support {
namespace {

// A tip shown before fades out first, so it cannot pass for this cell's.
void waitForNoTip() {
  QToolTip::hideText();
  const QDeadlineTimer patience(5000);
  while (QToolTip::isVisible() && !patience.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

QString cellTip(QTreeWidget& list, int row, int column) {
  waitForNoTip();
  QTreeWidgetItem* item = list.topLevelItem(row);
  if (item == nullptr) return {};
  const QPoint inCell(list.header()->sectionViewportPosition(column) + 2,
                      list.visualItemRect(item).center().y());
  QHelpEvent event(QEvent::ToolTip, inCell, list.viewport()->mapToGlobal(inCell));
  QApplication::sendEvent(list.viewport(), &event);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace test_support
