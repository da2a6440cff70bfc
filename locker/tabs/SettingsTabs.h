#pragma once

namespace locker {

class MainWin;

// Binds every handler of the Settings and Log tabs' controls and the main
// window's time-out and quit timers. Called once by each main window as it is
// built, before its open sequence runs.
void bindSettingsAndLogTabs(MainWin& win);

// Each binds one group; bindSettingsAndLogTabs calls them all.
void bindLogTab(MainWin& win);            // the log list, Clear, Save, "Enable log"
void bindMailSettings(MainWin& win);      // the mail fields and boxes, "Set"
void bindLogMailer(MainWin& win);         // the quit timer of the closing mail

}  // namespace locker
