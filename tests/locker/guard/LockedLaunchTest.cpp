#include "GuardFixture.h"
#include "UserInput.h"

#include "locker/blockscreen/BlockScreenTexts.h"
#include "locker/launch/LaunchListener.h"

#include "platform/system/X11Windows.h"
#include "platform/testing/EventPump.h"
#include "platform/ui/EditField.h"
#include "platform/ui/PushButton.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace guardtest {
namespace {

using platform::testing::pumpUntil;

const QString kWrongPassword =
    QStringLiteral("You have entered an incorrect password, please try again or cancel!");

QRect frameOf(const platform::Window& window) {
  return {window.Left(), window.Top(), window.Width(), window.Height()};
}

// The order in which the X server takes windows down, heard on a connection
// of its own: each watched window once, at its first unmapping or its
// destruction.
class TakeDownOrder {
 public:
  explicit TakeDownOrder(std::vector<xcb_window_t> windows)
      : x_(xcb_connect(nullptr, nullptr)), windows_(std::move(windows)) {
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    for (const xcb_window_t window : windows_)
      xcb_change_window_attributes(x_, window, XCB_CW_EVENT_MASK, &mask);
    sync();
  }
  ~TakeDownOrder() { xcb_disconnect(x_); }
  TakeDownOrder(const TakeDownOrder&) = delete;
  TakeDownOrder& operator=(const TakeDownOrder&) = delete;

  const std::vector<xcb_window_t>& takenDown() {
    sync();
    while (xcb_generic_event_t* event = xcb_poll_for_event(x_)) {
      xcb_window_t window = XCB_NONE;
      switch (event->response_type & 0x7f) {
        case XCB_UNMAP_NOTIFY:
          window = reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window;
          break;
        case XCB_DESTROY_NOTIFY:
          window = reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window;
          break;
        default:
          break;
      }
      std::free(event);
      const bool watched = std::find(windows_.begin(), windows_.end(), window) != windows_.end();
      if (watched && std::find(down_.begin(), down_.end(), window) == down_.end())
        down_.push_back(window);
    }
    return down_;
  }

 private:
  // Every event the server sent before the reply is queued by then.
  void sync() { std::free(xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr)); }

  xcb_connection_t* x_;
  std::vector<xcb_window_t> windows_;
  std::vector<xcb_window_t> down_;
};

// Real applications started as a user starts them, heard by the listening
// guard: the whole road of a locked launch.
class LockedLaunchTest : public ListeningGuardTest {
 protected:
  // Runs xdotool against the desktop to its end, as the user's keyboard.
  void keyboard(const std::vector<std::string>& arguments) {
    ASSERT_TRUE(userinput::xdotool(arguments));
  }

  static pid_t activeWindowOwner() {
    platform::X11Windows& windows = platform::X11Windows::shared();
    return windows.ownerOf(windows.activeWindow());
  }
};

TEST_F(LockedLaunchTest, LockedLaunchCoversEveryScreenUntilThePasswordIsGiven) {
  // Letter case does not count.
  app.settings().edit([](locker::LockerSettings& s) { s.lockList = "Other Tool\t\txterm\t\t"; });
  auto terminal = launch(apps::terminalCommand());
  ASSERT_TRUE(waitForBlock(apps::kTerminal));
  locker::BlockScreenWindow* screen = blockScreen();
  EXPECT_TRUE(pumpUntil([&] { return frameOf(*screen) == DesktopSession::kMainMonitor; }));
  EXPECT_TRUE(pumpUntil([&] {
    const auto open = covers();
    return open.size() == 1 && frameOf(*open.front()) == DesktopSession::kSecondMonitor;
  }));
  EXPECT_TRUE(terminal->running()) << "the application waits behind the block screen";
  const std::vector<Record> heard = records();
  ASSERT_EQ(actions(), (std::vector<std::string>{"Launched", "Blocked"}));
  EXPECT_EQ(heard[0].what, apps::kTerminal);
  EXPECT_EQ(heard[0].by, launcherName());
  EXPECT_EQ(heard[1].what, apps::kTerminal);

  answer("Sesam");
  EXPECT_EQ(dialogs.texts(), QStringList{kWrongPassword});
  EXPECT_NE(blockScreen(), nullptr);
  EXPECT_TRUE(screen->passwordField->Text().isEmpty());
  EXPECT_EQ(actions().size(), 2u) << "a wrong password logs nothing";

  answer("sESAME");  // letter case does not count
  EXPECT_FALSE(state().blockScreenUp());
  EXPECT_FALSE(state().coversUp());
  EXPECT_TRUE(app.statusMenu().icon->enabled());
  EXPECT_EQ(actions(), (std::vector<std::string>{"Launched", "Blocked", "Passed"}));
  EXPECT_EQ(records()[2].what, apps::kTerminal);
  EXPECT_EQ(state().timedApplications, std::vector<std::string>{apps::kTerminal});
  EXPECT_TRUE(pumpUntil([&] { return activeWindowOwner() == terminal->pid(); }))
      << "the application comes to the front";
  EXPECT_TRUE(pumpUntil([] { return covers().empty(); }, 3000)) << "covers go within a second";
  EXPECT_EQ(locker::idleTimeout().Mode(), platform::Timer::kModeOff) << "the time-out is off";
}

// The blocked launch is held stopped behind the block screen from the moment
// it is known: the password lets it run on, Cancel ends it as it is.
TEST_F(LockedLaunchTest, BlockedLaunchIsHeldStoppedUntilAnswered) {
  app.settings().edit([&](locker::LockerSettings& s) { s.lockList = apps::kLockedTool + "\t\t"; });
  for (const bool withPassword : {true, false}) {
    const char* how = withPassword ? "password" : "cancel";
    auto tool = launch({apps::lockedToolPath(), "600"});
    ASSERT_TRUE(waitForBlock(apps::kLockedTool)) << how;
    ASSERT_TRUE(pumpUntil([] { return !blockScreen()->launchAwaited; })) << how;
    EXPECT_TRUE(pumpUntil([&] { return tool->stopped(); })) << how;
    if (withPassword) {
      answer(kPassword);
      EXPECT_TRUE(pumpUntil([&] { return !tool->stopped(); })) << how;
      EXPECT_TRUE(tool->running()) << how;
    } else {
      cancel();
      EXPECT_TRUE(tool->waitForExit()) << how;
    }
    EXPECT_FALSE(state().blockScreenUp()) << how;
  }
}

// Typed keys reach the password field whatever has the focus, Return is OK
// and one Escape is one refusal.
TEST_F(LockedLaunchTest, KeyboardAnswersTheBlockScreen) {
  app.settings().edit([&](locker::LockerSettings& s) { s.lockList = apps::kLockedTool + "\t\t"; });
  auto tool = launch({apps::lockedToolPath(), "600"});
  ASSERT_TRUE(waitForBlock(apps::kLockedTool));
  ASSERT_TRUE(pumpUntil([&] { return blockScreen()->grab().held(); }));
  keyboard({"type", "--delay", "20", "nothing"});
  keyboard({"key", "Return"});
  ASSERT_TRUE(pumpUntil([&] { return dialogs.texts().size() == 1; }));
  EXPECT_EQ(dialogs.texts().front(), kWrongPassword);
  keyboard({"type", "--delay", "20", kPassword});
  keyboard({"key", "Return"});
  ASSERT_TRUE(pumpUntil([&] { return !state().blockScreenUp(); }));
  EXPECT_EQ(actions().back(), "Passed");

  app.eventLog().clear();
  auto second = launch({apps::lockedToolPath(), "600"});
  ASSERT_TRUE(pumpUntil([&] { return state().blockScreenUp() && blockScreen() != nullptr; }));
  ASSERT_TRUE(pumpUntil([&] { return blockScreen()->grab().held(); }));
  keyboard({"key", "Escape"});
  ASSERT_TRUE(pumpUntil([&] { return !state().blockScreenUp(); }));
  EXPECT_TRUE(second->waitForExit()) << "the refused launch ends";
  EXPECT_TRUE(tool->running()) << "the copy let through before is left alone";
  EXPECT_EQ(actions(), (std::vector<std::string>{"Launched", "Blocked", "Cancelled"}));
}

// The /proc scan runs quickly only while an unwatched launch must be caught at
// once; locked launches are heard from their watched executables meanwhile.
TEST_F(LockedLaunchTest, ScanIsQuickOnlyWhileALaunchMustBeCaughtAtOnce) {
  using std::chrono::milliseconds;
  app.settings().edit([&](locker::LockerSettings& s) { s.lockList = apps::kLockedTool + "\t\t"; });
  ASSERT_TRUE(pumpUntil(
      [&] { return locker::launchListener()->scanInterval() == milliseconds(1000); }, 5000))
      << "nothing needs a quick scan while the locked executables are watched";
  app.settings().edit([&](locker::LockerSettings& s) { s.lockAll = true; });
  locker::launchListener()->paceScan();
  EXPECT_EQ(locker::launchListener()->scanInterval(), milliseconds(100))
      << "every launch is locked";
  app.settings().edit([&](locker::LockerSettings& s) { s.lockAll = false; });
  locker::launchListener()->paceScan();
  EXPECT_EQ(locker::launchListener()->scanInterval(), milliseconds(1000));
  app.settings().edit([&](locker::LockerSettings& s) {
    s.lockList = apps::kLockedTool + "\t\tNo Such Application Anywhere\t\t";
  });
  EXPECT_TRUE(pumpUntil(
      [&] { return locker::launchListener()->scanInterval() == milliseconds(100); }, 5000))
      << "a locked name without a program can only be heard by the scan";
  app.settings().edit([&](locker::LockerSettings& s) { s.lockList = apps::kLockedTool + "\t\t"; });
  ASSERT_TRUE(pumpUntil(
      [&] { return locker::launchListener()->scanInterval() == milliseconds(1000); }, 5000));

  auto tool = launch({apps::lockedToolPath(), "600"});
  ASSERT_TRUE(waitForBlock(apps::kLockedTool));
  EXPECT_EQ(locker::launchListener()->scanInterval(), milliseconds(100))
      << "launches are turned away";
  answer(kPassword);
  ASSERT_FALSE(state().blockScreenUp());
  EXPECT_TRUE(pumpUntil(
      [&] { return locker::launchListener()->scanInterval() == milliseconds(1000); }, 5000));
}

// The listener follows the settings as they change, with no turn of the
// event loop between: a new lock list is watched, "Lock all" paces the scan.
TEST_F(LockedLaunchTest, SettingsChangesTakeHoldAtOnce) {
  using std::chrono::milliseconds;
  const std::string watched = apps::kLockedTool + "\t\t";
  const std::string unresolved = watched + "No Such Application Anywhere\t\t";
  const struct {
    const char* what;
    std::string lockList;
    bool lockAll;
    milliseconds scan;
  } steps[] = {
      {"watched executables", watched, false, milliseconds(1000)},
      {"a locked name without a program", unresolved, false, milliseconds(100)},
      {"watched again", watched, false, milliseconds(1000)},
      {"every launch locked", watched, true, milliseconds(100)},
      {"lock all off", watched, false, milliseconds(1000)},
  };
  for (const auto& step : steps) {
    app.settings().edit([&step](locker::LockerSettings& s) {
      s.lockList = step.lockList;
      s.lockAll = step.lockAll;
    });
    EXPECT_EQ(locker::launchListener()->scanInterval(), step.scan) << step.what;
  }
}

// A refused application's window never shows: the block screen stays over it
// until the X server has taken it down with its process.
TEST_F(LockedLaunchTest, RefusedWindowGoesBeforeTheBlockScreen) {
  app.settings().edit([&](locker::LockerSettings& s) { s.lockList = apps::kClock + "\t\t"; });
  platform::X11Windows& windows = platform::X11Windows::shared();
  for (const bool loaded : {false, true}) {
    const std::unique_ptr<BusyLoad> load = loaded ? std::make_unique<BusyLoad>() : nullptr;
    const char* how = loaded ? "under load" : "idle";
    for (int round = 0; round < 3; ++round) {
      auto clock = launch({apps::clockPath()});
      ASSERT_TRUE(waitForBlock(apps::kClock)) << how;
      ASSERT_TRUE(pumpUntil(
          [&] {
            return !blockScreen()->launchAwaited && blockScreen()->grab().held() &&
                   !windows.windowsOf(clock->pid()).empty();
          },
          10000))
          << how;
      const xcb_window_t clockWindow = windows.windowsOf(clock->pid()).front().id;
      const auto block = static_cast<xcb_window_t>(blockScreen()->winId());
      TakeDownOrder order({clockWindow, block});
      keyboard({"key", "Escape"});
      ASSERT_TRUE(pumpUntil([] { return !state().blockScreenUp(); })) << how;
      EXPECT_TRUE(clock->waitForExit()) << how;
      EXPECT_TRUE(pumpUntil([&] { return order.takenDown().size() == 2; })) << how;
      EXPECT_EQ(order.takenDown(), (std::vector<xcb_window_t>{clockWindow, block}))
          << "the block screen went first, " << how << ", round " << round;
    }
  }
}

TEST_F(LockedLaunchTest, CancelEndsTheApplication) {
  app.settings().edit([&](locker::LockerSettings& s) { s.lockList = apps::kLockedTool + "\t\t"; });
  auto tool = launch({apps::lockedToolPath(), "600"});
  ASSERT_TRUE(waitForBlock(apps::kLockedTool));
  cancel();
  EXPECT_FALSE(state().blockScreenUp());
  EXPECT_FALSE(state().coversUp());
  EXPECT_TRUE(app.statusMenu().icon->enabled());
  EXPECT_TRUE(tool->waitForExit());
  EXPECT_EQ(actions(), (std::vector<std::string>{"Launched", "Blocked", "Cancelled"}));
  EXPECT_EQ(records()[2].what, apps::kLockedTool);
  EXPECT_EQ(records()[2].by, launcherName());
  EXPECT_TRUE(state().timedApplications.empty());
}

// Whatever starts while the block screen is up is asked to quit: a window is
// asked to close, a program without one gets SIGTERM.
TEST_F(LockedLaunchTest, LaunchesWhileBlockedAreTurnedAway) {
  app.settings().edit([&](locker::LockerSettings& s) { s.lockList = apps::kLockedTool + "\t\t"; });
  auto tool = launch({apps::lockedToolPath(), "600"});
  ASSERT_TRUE(waitForBlock(apps::kLockedTool));
  auto clock = launch({apps::clockPath()});
  EXPECT_TRUE(clock->waitForExit(10000));
  auto other = launch({apps::otherToolPath(), "600"});
  EXPECT_TRUE(other->waitForExit(10000));
  ASSERT_EQ(actions(), (std::vector<std::string>{"Launched", "Blocked", "Launched", "Quit",
                                                 "Launched", "Quit"}));
  EXPECT_EQ(records()[3].what, apps::kClock);
  EXPECT_EQ(records()[5].what, apps::kOtherTool);
  EXPECT_EQ(state().blockedName, apps::kLockedTool);
  EXPECT_TRUE(tool->running());
  EXPECT_TRUE(state().blockScreenUp());
}

// The block screen must never keep the user out: when the blocked launch
// ended behind it, the password and Cancel both still close it, and neither
// acts on the copy of the same application let through earlier instead.
TEST_F(LockedLaunchTest, BlockedLaunchThatEndedMeanwhileLeavesTheEarlierCopyAlone) {
  app.settings().edit([&](locker::LockerSettings& s) { s.lockList = apps::kLockedTool + "\t\t"; });
  auto unlocked = launch({apps::lockedToolPath(), "600"});
  ASSERT_TRUE(waitForBlock(apps::kLockedTool));
  answer(kPassword);
  ASSERT_FALSE(state().blockScreenUp());
  for (const bool withPassword : {true, false}) {
    app.eventLog().clear();
    auto blocked = launch({apps::lockedToolPath(), "600"});
    ASSERT_TRUE(waitForBlock(apps::kLockedTool));
    blocked->kill();
    if (withPassword)
      answer(kPassword);
    else
      cancel();
    const char* how = withPassword ? "password" : "cancel";
    EXPECT_FALSE(state().blockScreenUp()) << how;
    EXPECT_FALSE(state().coversUp()) << how;
    EXPECT_TRUE(app.statusMenu().icon->enabled()) << how;
    EXPECT_EQ(actions(), (std::vector<std::string>{"Launched", "Blocked"})) << how;
    EXPECT_EQ(state().timedApplications, std::vector<std::string>{apps::kLockedTool}) << how;
    ASSERT_TRUE(pumpUntil([] { return covers().empty(); }, 3000));
    platform::testing::pumpEvents(100);
    EXPECT_TRUE(unlocked->running()) << how;
  }
}

// A refused application that does not end (stuck in the kernel) holds the
// block screen up only for a short wait: the block never keeps the user out.
TEST_F(LockedLaunchTest, RefusedApplicationThatDoesNotEndLetsTheBlockGo) {
  app.settings().edit([&](locker::LockerSettings& s) { s.lockList = apps::kLockedTool + "\t\t"; });
  auto tool = launch({apps::lockedToolPath(), "600"});
  ASSERT_TRUE(waitForBlock(apps::kLockedTool));
  ASSERT_TRUE(pumpUntil([] { return !blockScreen()->launchAwaited; }));
  blockScreen()->killProcess = [](const platform::ProcessInfo&) { return 0; };
  cancel();
  EXPECT_FALSE(state().blockScreenUp());
  EXPECT_TRUE(tool->running());
  EXPECT_EQ(actions(), (std::vector<std::string>{"Launched", "Blocked", "Cancelled"}));
}

// A kill that keeps failing is tried a few times, then reported; the block
// screen closes all the same.
TEST_F(LockedLaunchTest, KillThatKeepsFailingIsReported) {
  app.settings().edit([&](locker::LockerSettings& s) { s.lockList = apps::kLockedTool + "\t\t"; });
  auto tool = launch({apps::lockedToolPath(), "600"});
  ASSERT_TRUE(waitForBlock(apps::kLockedTool));
  int kills = 0;
  blockScreen()->killProcess = [&](const platform::ProcessInfo&) {
    ++kills;
    return EPERM;
  };
  cancel();
  EXPECT_EQ(kills, locker::kCancelAttempts);
  EXPECT_EQ(dialogs.texts(),
            QStringList{"Vorsel could not end Locked Tool; it may still be running."});
  EXPECT_FALSE(state().blockScreenUp());
  EXPECT_TRUE(tool->running());
  EXPECT_EQ(actions(), (std::vector<std::string>{"Launched", "Blocked"}));
}

}  // namespace
}  // namespace guardtest
