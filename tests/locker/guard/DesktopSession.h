#pragma once

#include "XMonitors.h"
#include "XServer.h"

#include <sys/types.h>

#include <QRect>

#include <memory>
#include <string>

struct xcb_connection_t;

namespace guardtest {

// The X desktop the guard's tests run on: Xvfb on a free display, one screen
// shown as two monitors (a main one and a smaller one to its right), and
// openbox as the window manager. Made before the application object, so Qt
// starts on it (QT_QPA_PLATFORM=xcb); when Xvfb cannot start the program stays
// offscreen and the tests that need a desktop skip with the reason.
class DesktopSession {
 public:
  static constexpr QRect kMainMonitor{0, 0, 1440, 900};
  static constexpr QRect kSecondMonitor{1440, 0, 640, 480};

  DesktopSession();
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  // The session of this test program, once main has made it.
  static DesktopSession* current();
  // Where the programs of the session write their output: $TMPDIR/<name>.
  static std::string logPath(const char* name);

  bool available() const { return connection_ != nullptr; }
  const std::string& unavailableReason() const { return reason_; }
  const std::string& display() const { return display_; }
  // A connection of the test's own, which also holds the monitors.
  xcb_connection_t* connection() const { return connection_; }
  XMonitors& monitors() { return *monitors_; }

 private:
  bool startServer();
  bool startWindowManager();
  bool waitForWindowManager();

  std::string reason_;
  std::string display_;
  std::unique_ptr<XServer> server_;
  pid_t windowManager_ = -1;
  xcb_connection_t* connection_ = nullptr;
  std::unique_ptr<XMonitors> monitors_;
};

}  // namespace guardtest
