#include "DesktopSession.h"

#include "Spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace guardtest {
namespace {

DesktopSession* currentSession = nullptr;

constexpr int kStartTimeoutMs = 15000;

std::string logPath(const char* name) {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp != nullptr ? tmp : "/tmp") + "/" + name;
}

void stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  pid = -1;
}

// Xvfb writes the display number it took, then a newline, once it accepts clients.
std::string readDisplayNumber(int fd) {
  std::string number;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd wait{fd, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
    char c = 0;
    if (read(fd, &c, 1) != 1) break;
    if (c == '\n') return number;
    number.push_back(c);
  }
  return {};
}

}  // namespace

DesktopSession* DesktopSession::current() { return currentSession; }

DesktopSession::DesktopSession() {
  currentSession = this;
  if (!startServer() || !startWindowManager()) {
    if (connection_ != nullptr) xcb_disconnect(connection_);
    connection_ = nullptr;
    monitors_.reset();
    stop(windowManager_);
    stop(server_);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return;
  }
  setenv("DISPLAY", display_.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
}

DesktopSession::~DesktopSession() {
  monitors_.reset();
  if (connection_ != nullptr) xcb_disconnect(connection_);
  stop(windowManager_);
  stop(server_);
  currentSession = nullptr;
}

bool DesktopSession::startServer() {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    reason_ = "no pipe for Xvfb's display number";
    return false;
  }
  // Only the writing end goes to Xvfb.
  server_ = spawnTied({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                       "2080x1024x24", "-nolisten", "tcp", "-noreset"},
                      logPath("xvfb.log"), pipeFds[1]);
  close(pipeFds[1]);
  const std::string number = server_ > 0 ? readDisplayNumber(pipeFds[0]) : std::string();
  close(pipeFds[0]);
  if (number.empty()) {
    reason_ = server_ > 0 ? "Xvfb did not report a display (see $TMPDIR/xvfb.log)"
                          : "Xvfb could not be started";
    return false;
  }
  display_ = ":" + number;
  connection_ = xcb_connect(display_.c_str(), nullptr);
  if (xcb_connection_has_error(connection_)) {
    reason_ = "cannot connect to Xvfb on " + display_;
    return false;
  }
  monitors_ = std::make_unique<XMonitors>(connection_);
  if (!monitors_->set("MAIN", kMainMonitor, true) ||
      !monitors_->set("SECOND", kSecondMonitor, false)) {
    reason_ = "Xvfb refused the RandR monitors";
    return false;
  }
  return true;
}

bool DesktopSession::startWindowManager() {
  setenv("DISPLAY", display_.c_str(), 1);
  windowManager_ = spawnTied({"openbox"}, logPath("openbox.log"));
  if (windowManager_ <= 0 || !waitForWindowManager()) {
    reason_ = "openbox did not start";
    return false;
  }
  return true;
}

// Openbox has taken the screen once the root names its check window; the
// root's property changes are heard until then.
bool DesktopSession::waitForWindowManager() {
  const char kCheck[] = "_NET_SUPPORTING_WM_CHECK";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, sizeof(kCheck) - 1, kCheck), nullptr);
  if (atom == nullptr) return false;
  const xcb_atom_t check = atom->atom;
  std::free(atom);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  const std::uint32_t propertyChanges = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &propertyChanges);
  auto managed = [&] {
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool set = property != nullptr && xcb_get_property_value_length(property) == 4;
    std::free(property);
    return set;
  };
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  bool ready = managed();
  while (!ready && std::chrono::steady_clock::now() < deadline) {
    pollfd wait{xcb_get_file_descriptor(connection_), POLLIN, 0};
    poll(&wait, 1, 100);
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
    ready = managed();
  }
  const std::uint32_t none = 0;
  xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &none);
  xcb_flush(connection_);
  return ready;
}

}  // namespace guardtest
