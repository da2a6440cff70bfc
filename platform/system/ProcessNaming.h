#pragma once

#include "platform/system/DesktopEntries.h"
#include "platform/system/SessionPlace.h"

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class X11Windows;

// Who a process is, as every list, scan and event of the locker sees it.
struct ProcessName {
  // Which step of the chain named it.
  enum class Rule {
    None,               // no entry names it (its name is its file name)
    LaunchEnvironment,  // GIO_LAUNCHED_DESKTOP_FILE
    Scope,              // its systemd unit
    WindowClass,        // its window's WM_CLASS against StartupWMClass
    Executable,         // its executable (or script) against TryExec / Exec
    CommandName,        // comm against the Exec program's file name
    Copy,               // its executable a copy of a watched program (nameAsCopy)
  };

  // A process of the current user that an installed entry names or that maps a
  // top-level window.
  bool isApplication = false;
  std::string name;        // the entry's Name, else the executable's (or script's) file name
  std::string type;        // "APPL" for an application, else empty
  std::string desktopId;   // the naming entry's id, when one names it
  std::string role;        // the entry's role ("Terminal", "Activity Monitor", "Finder")
  std::string executable;  // resolved executable, or the script an interpreter runs
  bool hasWindow = false;
  // The session it runs in (known for the current user's processes only).
  SessionPlace session;
  // False when the process was caught inside exec, before its command line
  // was in place: it is to be named again.
  bool settled = true;
  Rule rule = Rule::None;
  // For Rule::Copy: the watched program it is a copy of.
  std::string copyOf;
};

// The one naming function, first hit wins: the desktop file GIO recorded at
// launch (when GIO_LAUNCHED_DESKTOP_FILE_PID is the process itself), its
// systemd scope or service, its window's WM_CLASS, its executable (for an
// interpreter: its script), its comm. Uses the shared desktop entries and X
// connection. Main thread only.
ProcessName nameProcess(pid_t pid);
ProcessName nameProcess(pid_t pid, const DesktopEntries::Snapshot& entries, X11Windows* windows);

// A process no rule named whose executable is a copy of one of `programs`
// (resolved paths): renamed,
// elsewhere, or run from memory, of the same build (ELF build id) or, for a
// program without one, with the same bytes. It is named as that program's
// entry names it. A program in the system's own folders is never taken for a
// copy, and programs of different applications that are one build name none
// of them. Only the few programs given are compared: a copy of any other
// program stays a copy.
void nameAsCopy(pid_t pid, ProcessName& name, const std::vector<std::string>& programs,
                const DesktopEntries::Snapshot& entries);

// The desktop ids a systemd unit name may carry, most likely first:
// app[-<launcher>]-<id>-<random>.scope and app[-<launcher>]-<id>[@<random>].service,
// with systemd's \xNN escapes undone. Empty for any other unit.
std::vector<std::string> desktopIdsOfUnit(std::string_view unit);

}  // namespace platform
