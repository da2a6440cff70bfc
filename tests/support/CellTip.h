#pragma once

#include <QString>

class QTreeWidget;

namespace test_support {

// The tooltip that shows when the pointer rests over a list's cell, as the
// desktop asks for one; empty when none shows.
QString cellTip(QTreeWidget& list, int row, int column);

}  // namespace test_support
