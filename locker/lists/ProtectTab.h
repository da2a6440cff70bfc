#pragma once

namespace locker {

class MainWin;

// Binds every handler of the Protect tab's controls (the lock and ignore
// lists, lock all, lock or ignore by launch, Browse and List). Called once by
// each main window as it is built.
void bindProtectTab(MainWin& win);

}  // namespace locker
