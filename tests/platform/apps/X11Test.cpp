#include "RecordingEvents.h"
#include "TestProcesses.h"

#include "platform/system/ProcessInfo.h"
#include "platform/system/X11Windows.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace apps_test;
using platform::ProcessInfo;
using platform::X11Windows;

// Every test here runs against its own Xvfb, started once for the suite;
// without Xvfb they are skipped.
class X11Test : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (access("/usr/bin/Xvfb", X_OK) != 0) return;
    int ends[2];
    if (pipe(ends) != 0) return;
    fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    // -displayfd: the server picks a free display and writes its number here.
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", std::to_string(ends[1]),
                                 "-nolisten", "tcp", "-screen", "0", "800x600x24"},
        ChildProcess::Options{.quiet = true});
    close(ends[1]);
    std::string number;
    pollfd ready{ends[0], POLLIN, 0};
    char c;
    while (poll(&ready, 1, 20000) > 0 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(ends[0]);
    if (number.empty()) {
      server_.reset();
      return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
  }
  static void TearDownTestSuite() {
    unsetenv("DISPLAY");
    server_.reset();
  }
  void SetUp() override {
    if (!server_) GTEST_SKIP() << "Xvfb is not available";
    ASSERT_TRUE(X11Windows::shared().available());
  }

  static std::uint32_t windowOf(pid_t pid) {
    std::uint32_t window = 0;
    pumpUntil([&] {
      auto windows = X11Windows::shared().windowsOf(pid);
      window = windows.empty() ? 0 : windows.front().id;
      return window != 0;
    });
    return window;
  }

  static inline std::unique_ptr<ChildProcess> server_;
};

// The test's own view of the server, to check what the requests did.
class Observer {
 public:
  Observer() : connection_(xcb_connect(nullptr, nullptr)) {
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  }
  ~Observer() { xcb_disconnect(connection_); }
  xcb_window_t focus() {
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&free)> reply(
        xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr), free);
    return reply ? reply->focus : XCB_NONE;
  }
  xcb_window_t topmost() {
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr), free);
    if (!tree || xcb_query_tree_children_length(tree.get()) == 0) return XCB_NONE;
    return xcb_query_tree_children(tree.get())[xcb_query_tree_children_length(tree.get()) - 1];
  }

 private:
  xcb_connection_t* connection_;
  xcb_window_t root_ = XCB_NONE;
};

// xclock has no entry of its own; one with its window class names it once
// its window maps, and only then is it an application.
TEST_F(X11Test, ProcessBecomesAnApplicationWhenItsWindowMaps) {
  TempFolder folder;
  std::string decoy = folder.path() + "/vorsel-clock-entry";
  copyFile("/bin/sleep", decoy);
  InstalledEntry entry("vorsel-clock.desktop",
                       {"Name=Test Clock", "Exec=" + decoy, "StartupWMClass=XClock"});
  ASSERT_TRUE(entry.seen());
  RecordingEvents events;
  events.Listen();

  ChildProcess clock({"/usr/bin/xclock"}, {.quiet = true});
  ASSERT_TRUE(pumpUntil([&] { return events.launchesOf(clock.pid()) > 0; }, 20s));
  ProcessInfo launched = *events.launchOf(clock.pid());
  EXPECT_EQ(launched.Name(), "Test Clock");
  EXPECT_EQ(launched.MacType(), "APPL");
  EXPECT_EQ(launched.naming().rule, platform::ProcessName::Rule::WindowClass);
  EXPECT_EQ(launched.LaunchProcess().pid(), getpid());
}

TEST_F(X11Test, WindowOwnerIsAnApplicationNamedByItsFile) {
  ChildProcess clock({"/usr/bin/xclock"}, {.quiet = true});
  ASSERT_NE(windowOf(clock.pid()), 0u);
  ProcessInfo process(clock.pid());
  EXPECT_TRUE(process.IsApplication());
  EXPECT_EQ(process.Name(), "xclock");
  bool listed = false;
  for (const ProcessInfo& running : ProcessInfo::runningApplications()) {
    listed = listed || running == process;
  }
  EXPECT_TRUE(listed);
}

// With no window manager, bringing to front raises and focuses the window.
TEST_F(X11Test, BringToFrontRaisesAndFocusesWithoutWindowManager) {
  ASSERT_FALSE(X11Windows::shared().hasWindowManager());
  ChildProcess first({"/usr/bin/xclock"}, {.quiet = true});
  ChildProcess second({"/usr/bin/xclock"}, {.quiet = true});
  std::uint32_t firstWindow = windowOf(first.pid());
  std::uint32_t secondWindow = windowOf(second.pid());
  ASSERT_NE(firstWindow, 0u);
  ASSERT_NE(secondWindow, 0u);
  Observer observer;
  struct Case {
    pid_t pid;
    std::uint32_t window;
  } cases[] = {
      {first.pid(), firstWindow}, {second.pid(), secondWindow}, {first.pid(), firstWindow}};
  for (const Case& c : cases) {
    EXPECT_EQ(ProcessInfo(c.pid).BringToFront(), 0);
    EXPECT_EQ(observer.focus(), c.window);
    EXPECT_EQ(observer.topmost(), c.window);
  }
}

// Quit asks the window to close: xclock leaves on its own, not by SIGTERM.
TEST_F(X11Test, QuitAsksTheWindowToClose) {
  ChildProcess clock({"/usr/bin/xclock"}, {.quiet = true});
  ASSERT_NE(windowOf(clock.pid()), 0u);
  EXPECT_EQ(ProcessInfo(clock.pid()).QuitProcess(), 0);
  std::optional<int> status = clock.waitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
}

// Under a window manager, activation goes through _NET_ACTIVE_WINDOW and the
// change of the active window is told as a switch. xterm, as xclock takes no
// focus and a window manager never makes it the active window.
TEST_F(X11Test, ActivationThroughTheWindowManagerIsToldAsASwitch) {
  if (access("/usr/bin/openbox", X_OK) != 0 || access("/usr/bin/xterm", X_OK) != 0) {
    GTEST_SKIP() << "openbox or xterm is not installed";
  }
  auto manager = std::make_unique<ChildProcess>(std::vector<std::string>{"/usr/bin/openbox"},
                                                ChildProcess::Options{.quiet = true});
  ASSERT_TRUE(pumpUntil([] { return X11Windows::shared().hasWindowManager(); }, 20s));
  RecordingEvents events;
  events.Listen();
  // The manager focuses each new window as it maps: one at a time, so it is done before the test.
  auto activeOwner = [] {
    return X11Windows::shared().ownerOf(X11Windows::shared().activeWindow());
  };
  ChildProcess first({"/usr/bin/xterm"}, {.quiet = true});
  ASSERT_TRUE(pumpUntil([&] { return activeOwner() == first.pid(); }));
  ChildProcess second({"/usr/bin/xterm"}, {.quiet = true});
  ASSERT_TRUE(pumpUntil([&] { return activeOwner() == second.pid(); }));

  for (pid_t pid : {first.pid(), second.pid(), first.pid()}) {
    events.switched.clear();
    EXPECT_EQ(ProcessInfo(pid).BringToFront(), 0);
    EXPECT_TRUE(
        pumpUntil([&] { return !events.switched.empty() && events.switched.back().pid() == pid; }));
    EXPECT_EQ(activeOwner(), pid);
  }
  manager.reset();
  EXPECT_TRUE(pumpUntil([] { return !X11Windows::shared().hasWindowManager(); }));
}

}  // namespace
