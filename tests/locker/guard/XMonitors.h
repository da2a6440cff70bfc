#pragma once

#include <QRect>

#include <string>

struct xcb_connection_t;

namespace guardtest {

// Monitors of one X screen, as RandR 1.5 defines them: what a desktop with
// several monitors shows its programs. They live as long as the connection
// that made them, so the session keeps it open for the whole run. The
// requests are written out here because the RandR headers of xcb are not part
// of the build.
class XMonitors {
 public:
  explicit XMonitors(xcb_connection_t* connection);

  // Adds or replaces the monitor `name`. The primary one takes over the
  // screen's output, so the output's own whole-screen monitor goes.
  bool set(const std::string& name, const QRect& area, bool primary);
  bool remove(const std::string& name);

 private:
  bool queryVersion();
  unsigned int firstOutput();
  unsigned int atom(const std::string& name);

  xcb_connection_t* connection_;
  unsigned int root_ = 0;
};

}  // namespace guardtest
