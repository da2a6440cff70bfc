#pragma once

class QWidget;

namespace platform::testing {

// Clicks the middle of `control` with the left mouse button, as a user does.
// A control the user could not click (hidden, disabled, or in a window that is
// not shown) fails the running test and is left alone; returns whether it was
// clicked.
bool clickLikeUser(QWidget& control);

}  // namespace platform::testing
