#pragma once

class QWidget;

namespace locker {

// Puts `window`, which the window manager does not manage, right below
// `upper` in the X stacking order: below the frame the window manager put
// `upper` in. A managed window can never be raised above an unmanaged one,
// so a dialog over the block screen needs the block screen to step down.
void stackJustBelow(QWidget& window, const QWidget& upper);

}  // namespace locker
