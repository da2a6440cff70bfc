#pragma once

#include <chrono>
#include <string>

namespace locker {

// How long the closing mail may hold the end of the program, its connection's
// teardown included: a quit by the user, and a session that ends (a logout
// gives its programs a few seconds).
inline constexpr std::chrono::seconds kQuitMailLimit{10};
inline constexpr std::chrono::seconds kSessionEndMailLimit{5};

// What the closing mail goes out with: the Log tab's controls as they stand
// while a main window exists, else the settings those controls are filled
// from (a locker started hidden has no window at logout).
struct ClosingMailSettings {
  bool notify = false;  // "Notify when:"
  bool atQuit = false;  // "Quit"
  std::string server;
  std::string port;  // as typed; empty means 25
  std::string recipients;
  bool login = false;  // "Server requires authentication"
  std::string user;
  std::string password;

  // Everything the closing mail needs is there.
  bool complete() const;
};

ClosingMailSettings closingMailSettings();

}  // namespace locker
