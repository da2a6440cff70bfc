#pragma once

#include <map>
#include <string>
#include <vector>

namespace locker {

// The executables whose start means a locked application is starting: for
// every name of the lock list, the programs of the installed applications of
// that name, else a program of that name on the PATH (an application without
// an entry is named by its file name). Resolved paths, each once.
struct LockedExecutables {
  std::vector<std::string> paths;
  // False when a locked name led to no program: its start can only be heard
  // by the /proc scan.
  bool everyNameResolved = true;
  // The locked name and role each path stands for, when it stands for one
  // application only: no other installed entry, locked or not, runs it.
  struct Locked {
    std::string name;
    std::string role;
  };
  std::map<std::string, Locked> applicationByPath;
};
LockedExecutables lockedExecutables(const std::string& lockList);

}  // namespace locker
