#pragma once

#include <string>

namespace locker {

// Two names are the same application when they are equal ignoring letter case,
// as the lists, the process scans and the password prompt compare them.
bool sameName(const std::string& a, const std::string& b);

// Whether one of the TAB-separated fields of a lock or ignore list is `name`.
// Every field takes part, the empty one after the last TAB included, and a
// field matches only as a whole.
bool listHasName(const std::string& list, const std::string& name);

// Whether a list names the application by its own name or by its role: a list
// holding "Terminal" holds every terminal emulator.
bool listHasApplication(const std::string& list, const std::string& name, const std::string& role);

}  // namespace locker
