#pragma once

#include <Qt>

class QTreeWidget;

namespace test_support {

// Clicks the middle of a list row's first cell with the left mouse button,
// with `modifiers` held, as a user does.
void clickListRow(QTreeWidget& list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace test_support
