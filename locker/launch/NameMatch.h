#pragma once

#include <string>
#include <vector>

namespace locker {

// Two names are the same application when they are equal ignoring letter case,
// as the lists, the process scans and the password prompt compare them.
bool sameName(const std::string& a, const std::string& b);

// Whether `names` holds `name`, compared as sameName does.
bool namesHold(const std::vector<std::string>& names, const std::string& name);

// Whether a lock or ignore list holds `name` as one of its names, whole.
bool listHasName(const std::string& list, const std::string& name);

// Whether a list names the application by its own name or by its role: a list
// holding "Terminal" holds every terminal emulator.
bool listHasApplication(const std::string& list, const std::string& name, const std::string& role);

}  // namespace locker
