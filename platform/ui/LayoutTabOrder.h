#pragma once

#include <QWidget>

#include <vector>

namespace platform {

// The controls of `area` that Tab stops at, in the order they are laid out:
// rows from top to bottom, each row from left to right. A control is a row's
// when its top lies within the upper half of the row's first control. Only
// controls a user can reach count: shown, enabled, inside the visible area,
// not a part of a list (its cell editors) and not one that passes its focus
// on to another.
std::vector<QWidget*> tabStopsInLayoutOrder(const QWidget& area);

// The stop after (or, when `forward` is false, before) the one holding
// `focused`, going round at the ends; nullptr when there is no stop.
QWidget* nextTabStop(const QWidget& area, const QWidget* focused, bool forward);

}  // namespace platform
