#pragma once

#include <string>
#include <vector>

namespace guardtest {

// The applications the tests launch. "Locked Tool" and "Other Tool" are copies
// of /bin/sleep, named by desktop entries in $XDG_DATA_HOME/applications as an
// installed application is; xclock is an application because it maps a window
// and is named by its file name; xterm is named "XTerm" by its system entry and
// takes the focus (xclock never does). "Files" is the desktop's file manager
// (the role the other platform calls "Finder"): an xterm of its own window
// class, named by its entry's StartupWMClass.
namespace apps {

inline const std::string kLockedTool = "Locked Tool";
inline const std::string kOtherTool = "Other Tool";
inline const std::string kClock = "xclock";
inline const std::string kTerminal = "XTerm";
inline const std::string kFileManager = "Files";

// $HOME/bin/<file>; the files exist once installTestApplications has run.
std::string lockedToolPath();
std::string otherToolPath();
std::string clockPath();
std::string fileManagerPath();
// xterm running sleep, so no login shell is needed.
std::vector<std::string> terminalCommand();
std::vector<std::string> fileManagerCommand();

// Copies the tools (when root has not already) and writes their desktop
// entries; before the application object exists, so the installed
// applications are read with them.
void installTestApplications();

// Copies a program to `path` (its folder made if needed), mode 0755.
bool copyProgram(const std::string& from, const std::string& path);
bool copySleep(const std::string& path);

}  // namespace apps
}  // namespace guardtest
