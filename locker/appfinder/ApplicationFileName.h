#pragma once

#include "platform/system/DesktopEntries.h"

#include <string>

namespace locker {

// The name under which the launch guard will know the application that a
// chosen file stands for, by the naming function's rules for a file: the Name
// of the installed desktop entry that is this file (or a copy of it, by its
// desktop id), or whose program or script this file is; else the resolved
// file's own name, as a process without an entry is named.
std::string applicationNameOfFile(const std::string& path,
                                  const platform::DesktopEntries::Snapshot& entries);

}  // namespace locker
