#include "locker/tabs/SettingsTabs.h"

namespace locker {

void bindSettingsAndLogTabs(MainWin& win) {
  bindSettingsSwitches(win);
  bindIdleTimeout(win);
  bindProtectSwitch(win);
  bindLogTab(win);
  bindMailSettings(win);
  bindLogMailer(win);
}

}  // namespace locker
