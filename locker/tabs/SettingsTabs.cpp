#include "locker/tabs/SettingsTabs.h"

namespace locker {

void bindSettingsAndLogTabs(MainWin& win) {
  bindLogTab(win);
  bindMailSettings(win);
  bindLogMailer(win);
}

}  // namespace locker
