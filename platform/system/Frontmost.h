#pragma once

#include <string>

namespace platform {

// This program's place among the desktop's applications.
namespace Frontmost {

// Raises every shown top-level window of this program and activates the one
// with the focus, else the modal one, else the first shown one. The window
// manager may still refuse to hand over the focus.
void bringToFront();

// Lowers every shown top-level window of this program below other
// applications' windows, leaving them shown and their state unchanged.
void sendToBack();

// The absolute path of the running executable, from /proc/self/exe. Empty when
// it cannot be read.
std::string ownExecutable();

}  // namespace Frontmost
}  // namespace platform
