#pragma once

#include <QObject>

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The X11 windows of other programs, through this object's own xcb connection
// (whatever Qt's platform plugin is): which process owns which top-level
// window, which one is active, bringing one to the front and asking one to
// close. With no display every query answers nothing and every request fails.
// Main thread only.
class X11Windows : public QObject {
  Q_OBJECT
 public:
  struct ClientWindow {
    std::uint32_t id = 0;
    pid_t pid = 0;             // 0 when neither _NET_WM_PID nor X-Resource tells it
    std::string instanceName;  // WM_CLASS, first part
    std::string className;     // WM_CLASS, second part
  };

  // The process-wide connection to $DISPLAY.
  static X11Windows& shared();

  // An empty name follows $DISPLAY, read again when it changes; a connection
  // that broke is opened again on next use.
  explicit X11Windows(std::string displayName = {});
  ~X11Windows() override;

  bool available();
  bool hasWindowManager();

  // The mapped top-level windows of applications: the window manager's client
  // list, or the root's mapped children when no window manager runs.
  std::vector<ClientWindow> clientWindows();
  std::vector<ClientWindow> windowsOf(pid_t pid);
  std::uint32_t activeWindow();  // 0 when none or no window manager
  pid_t ownerOf(std::uint32_t window);

  // EWMH activation (source: pager) through the window manager; without one,
  // raise and focus. True when the request went out.
  bool activate(std::uint32_t window);
  // WM_DELETE_WINDOW when the window takes it, else _NET_CLOSE_WINDOW through
  // the window manager. True when the request went out.
  bool requestClose(std::uint32_t window);
  // Waits until the X server has destroyed each of `windows` (as it does once
  // their client has gone), at most until `deadline`; answers whether it has.
  bool waitUntilDestroyed(std::vector<std::uint32_t> windows,
                          std::chrono::steady_clock::time_point deadline);

 signals:
  // A top-level window was mapped or the client list changed.
  void windowsChanged();
  void activeWindowChanged();

 private:
  struct Connection;
  Connection* connection();
  void open(const std::string& name);
  void readEvents();
  void emitPending();
  // These take the connection from the caller and never open or drop it.
  bool managed(Connection* c);
  std::uint32_t activeWindowOf(Connection* c);
  std::vector<std::uint32_t> topLevelWindows(Connection* c);
  std::vector<ClientWindow> describe(Connection* c, const std::vector<std::uint32_t>& windows);

  std::string fixedName_;
  std::unique_ptr<Connection> connection_;
  std::string failedName_;
  std::chrono::steady_clock::time_point failedAt_;
  std::vector<ClientWindow> cache_;
  bool cacheValid_ = false;
  bool windowsPending_ = false;
  bool activePending_ = false;
  bool emitScheduled_ = false;
};

}  // namespace platform
