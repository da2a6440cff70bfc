#pragma once

namespace locker {

class LockerProgram;

// The idle time-out ran out: the block screen comes up again over an
// application let through with the password, as long as one still runs. The
// application blocked last is named when it runs, else the first timed one
// that does.
void relockIdleApplications();

// Turns the time-out off and, unless the main window is hidden, shows its
// progress bar at 0.
void stopTimeout(LockerProgram& app);

// The time-out's progress bar at 0, unless the main window is hidden (it is
// never built only for this).
void resetTimeoutProgress(LockerProgram& app);

}  // namespace locker
