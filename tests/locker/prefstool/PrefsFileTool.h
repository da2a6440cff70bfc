#pragma once

#include "locker/core/LockerSettings.h"

namespace lockertest {

// Stores the record at `path` as the program does, for the test programs'
// --write-prefs. Returns the program's exit code: 0, or 2 (said on stderr).
int writePrefsFile(const char* path, const locker::LockerSettings& record);

}  // namespace lockertest
