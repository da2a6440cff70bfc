#include "GuardFixture.h"

#include "locker/blockscreen/LaunchGuard.h"
#include "platform/testing/EventPump.h"

#include <csignal>

namespace guardtest {
namespace {

using platform::testing::pumpUntil;

// Locked applications that run already when the guard starts (the locker
// often starts at login after them): blocked as launches are.
class AlreadyRunningTest : public ListeningGuardTest {
 protected:
  // Tools started while nothing is locked, so that their launches are only
  // logged; the log is empty once they are heard.
  std::vector<std::unique_ptr<ChildProcess>> runningUnlocked(
      const std::vector<std::string>& paths) {
    app.eventLog().clear();
    std::vector<std::unique_ptr<ChildProcess>> tools;
    for (const std::string& path : paths) tools.push_back(launch({path, "600"}));
    EXPECT_TRUE(pumpUntil([&] { return actions().size() == paths.size(); }));
    app.eventLog().clear();
    return tools;
  }
};

// One copy runs, another was left stopped by a locker that died: both are
// held under one block; the password lets both run on, Cancel ends both. An
// application not locked is left alone.
TEST_F(AlreadyRunningTest, LockedApplicationsRunningAtStartAreBlocked) {
  for (const bool withPassword : {true, false}) {
    const char* how = withPassword ? "password" : "cancel";
    app.settings().edit([](locker::LockerSettings& s) { s.lockList.clear(); });
    state().timedApplications.clear();
    auto tools =
        runningUnlocked({apps::lockedToolPath(), apps::lockedToolPath(), apps::otherToolPath()});
    ChildProcess* running = tools[0].get();
    ChildProcess* leftStopped = tools[1].get();
    ChildProcess* other = tools[2].get();
    ::kill(leftStopped->pid(), SIGSTOP);
    ASSERT_TRUE(pumpUntil([&] { return leftStopped->stopped(); }));
    app.settings().edit(
        [&](locker::LockerSettings& s) { s.lockList = apps::kLockedTool + "\t\t"; });

    locker::blockLockedAlreadyRunning();
    ASSERT_TRUE(waitForBlock(apps::kLockedTool)) << how;
    EXPECT_TRUE(pumpUntil([&] { return running->stopped(); })) << how;
    EXPECT_TRUE(leftStopped->stopped()) << how;
    EXPECT_EQ(actions(), (std::vector<std::string>{"Blocked", "Blocked"})) << how;
    if (withPassword) {
      answer(kPassword);
      EXPECT_TRUE(pumpUntil([&] { return !running->stopped() && !leftStopped->stopped(); }))
          << "both run on";
      EXPECT_TRUE(running->running());
      EXPECT_TRUE(leftStopped->running());
      EXPECT_EQ(actions(), (std::vector<std::string>{"Blocked", "Blocked", "Passed"}));
      EXPECT_EQ(state().timedApplications, std::vector<std::string>{apps::kLockedTool});
    } else {
      cancel();
      EXPECT_TRUE(running->waitForExit());
      EXPECT_TRUE(leftStopped->waitForExit());
      EXPECT_EQ(actions(),
                (std::vector<std::string>{"Blocked", "Blocked", "Cancelled", "Cancelled"}));
    }
    EXPECT_FALSE(state().blockScreenUp()) << how;
    EXPECT_TRUE(other->running()) << how;
    EXPECT_FALSE(other->stopped()) << how;
  }
}

// Under "Lock all applications" the desktop itself runs among what runs
// already: nothing is blocked at start, on the lock list or not.
TEST_F(AlreadyRunningTest, LockAllLeavesRunningApplicationsAlone) {
  auto tools = runningUnlocked({apps::lockedToolPath()});
  ChildProcess* running = tools[0].get();
  app.settings().edit([&](locker::LockerSettings& s) {
    s.lockAll = true;
    s.lockList = apps::kLockedTool + "\t\t";
  });
  locker::blockLockedAlreadyRunning();
  platform::testing::pumpEvents(100);
  EXPECT_FALSE(state().coversUp());
  EXPECT_TRUE(app.eventLog().empty());
  EXPECT_FALSE(running->stopped());
}

}  // namespace
}  // namespace guardtest
