#pragma once

namespace locker {

class MainWin;

// Binds every handler of the Settings tab's controls and the main window's
// time-out timer. Called once by each main window as it is built, before its
// open sequence runs.
void bindSettingsAndLogTabs(MainWin& win);

// Each binds one group; bindSettingsAndLogTabs calls them all.
void bindSettingsSwitches(MainWin& win);  // start at login, disable locks, password, hide
void bindIdleTimeout(MainWin& win);       // "Timeout idle locks", its slider, the progress bar
void bindProtectSwitch(MainWin& win);     // "Protect Vorsel"

}  // namespace locker
