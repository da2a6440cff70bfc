#pragma once

#include <QStringList>
#include <QWidget>

namespace test_support {

// Makes `window` the active window and gives `widget` in it the focus as a
// Tab press would; false when the window could not be made active.
bool focusByKeyboard(QWidget& window, QWidget& widget);

// The name a test reads the focused widget by: the name of the control it
// belongs to, and for a part of a control (the player's buttons) the part's
// own name after a dot, as "PreviewPlayer.Play". Empty without focus.
QString focusedName();

// Presses Tab (Shift+Tab when `backwards`) on the focused widget `presses`
// times, as the keyboard does, and names the widget that has the focus after
// each press.
QStringList tabThrough(int presses, bool backwards = false);

// What tabThrough should name for a window whose stops are `order`, starting
// on its first stop: once round forward and back to it, then (backwards)
// once round the other way.
QStringList roundFromFirst(const QStringList& order, bool backwards = false);

// Whether `widget` looks different with the keyboard focus than without: it
// is drawn focused (after a Tab onto it) and again once Tab moved on.
bool showsFocus(QWidget& widget);

}  // namespace test_support
