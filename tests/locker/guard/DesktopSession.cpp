#include "DesktopSession.h"

#include "Spawn.h"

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

void stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  pid = -1;
}

}  // namespace

DesktopSession* DesktopSession::current() { return currentSession; }

std::string DesktopSession::logPath(const char* name) {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp != nullptr ? tmp : "/tmp") + "/" + name;
}

DesktopSession::DesktopSession() {
  currentSession = this;
  if (!startServer() || !startWindowManager()) {
    if (connection_ != nullptr) xcb_disconnect(connection_);
    connection_ = nullptr;
    monitors_.reset();
    stop(windowManager_);
    server_.reset();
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
  server_.reset();
  currentSession = nullptr;
}

bool DesktopSession::startServer() {
  server_ = std::make_unique<XServer>("2080x1024x24", logPath("xvfb.log"));
  if (!server_->running()) {
    reason_ = server_->failure();
    return false;
  }
  display_ = server_->display();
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
