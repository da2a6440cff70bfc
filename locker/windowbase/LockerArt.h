#pragma once

#include <QImage>

namespace locker {

// The locker's padlock, drawn at size x size on a transparent ground: the art of
// the status icon, the window icon and the desktop entry's icon.
QImage drawLockerIcon(int size);

// The same padlock in black on white, for the windows' 64 x 64 logo canvases.
QImage drawLockerIconMono(int size);

// The maker's mark: a rounded square with a "T" cut from it, on white.
QImage drawMakerLogo(int size);

}  // namespace locker
