#include "locker/lists/ProtectTab.h"

#include "locker/lists/ProtectHandlers.h"

namespace locker {

void bindProtectTab(MainWin& win) {
  bindListRemoval(win);
  bindLockAll(win);
  bindAddByLaunch(win);
  bindBrowse(win);
  bindFinder(win);
}

}  // namespace locker
