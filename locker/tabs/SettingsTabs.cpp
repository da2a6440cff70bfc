#include "locker/tabs/SettingsTabs.h"

namespace locker {

void bindSettingsAndLogTabs(MainWin& win) {
  bindSettingsSwitches(win);
  bindIdleTimeout(win);
  bindProtectSwitch(win);
}

}  // namespace locker
