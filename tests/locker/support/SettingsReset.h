#pragma once

namespace locker {
class App;
}

namespace lockertest {

// Puts the settings and the state a test can leave behind back to their zero
// values: the lists, the flags, the log, the time-out and the mail settings.
// Fixtures clear whatever else their tests touch themselves.
void resetSettings(locker::App& app);

}  // namespace lockertest
