#pragma once

#include <string>
#include <vector>

namespace guardtest {

// The applications the tests launch. "Locked Tool" and "Other Tool" are copies
// of /bin/sleep, named by desktop entries in $XDG_DATA_HOME/applications as an
// installed application is; xclock is an application because it maps a window
// and is named by its file name; xterm is named "XTerm" by its system entry and
// takes the focus (xclock never does).
namespace apps {

inline const std::string kLockedTool = "Locked Tool";
inline const std::string kOtherTool = "Other Tool";
inline const std::string kClock = "xclock";
inline const std::string kTerminal = "XTerm";

// $HOME/bin/<file>; the files exist once installTestApplications has run.
std::string lockedToolPath();
std::string otherToolPath();
std::string clockPath();
// xterm running sleep, so no login shell is needed.
std::vector<std::string> terminalCommand();

// Copies the tools (when root has not already) and writes their desktop
// entries; before the application object exists, so the installed
// applications are read with them.
void installTestApplications();

// Copies /bin/sleep to `path` (its folder made if needed), mode 0755.
bool copySleep(const std::string& path);

}  // namespace apps
}  // namespace guardtest
