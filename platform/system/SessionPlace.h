#pragma once

#include <string>
#include <string_view>

namespace platform {

// Where a process runs among the user's graphical sessions: its logind
// session and the X display its environment names. A user may have several
// sessions at once (another X server, a nested one, a remote login); a
// program acts only on what runs in its own.
struct SessionPlace {
  std::string loginSession;  // the logind session id; empty outside one
  std::string display;       // "host:number", host empty for a local server; empty when none

  // This program's own place: its logind session and $DISPLAY, read now.
  static SessionPlace own();

  // Whether a process at `other` runs in this session. Two logind sessions
  // that differ part them. Otherwise the display decides, and a process
  // without one belongs only when both are in the same logind session (a
  // program started without logind has only its display to go by).
  bool holds(const SessionPlace& other) const;

  friend bool operator==(const SessionPlace&, const SessionPlace&) = default;
};

// The display a DISPLAY value names, without its screen: ":0.1" is ":0",
// "unix:0" is ":0". Empty when the value names none.
std::string displayOf(std::string_view value);

// The logind session of a cgroup path: "3" for ".../session-3.scope"; empty
// for a path outside a session (a systemd user service, a container).
std::string loginSessionOfCgroup(std::string_view path);

}  // namespace platform
