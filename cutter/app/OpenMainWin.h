#pragma once

#include "cutter/mainwindow/MainWin.h"

namespace cutter {

// The main window when one is open. Never builds one: the settings and About
// windows and the temporary-file cleanup only follow a main window that exists.
inline MainWin* openMainWin() { return MainWin::exists() ? &MainWin::instance() : nullptr; }

}  // namespace cutter
