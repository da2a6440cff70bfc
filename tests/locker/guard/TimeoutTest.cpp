#include "GuardFixture.h"

#include "TestUser.h"

#include "platform/system/X11Windows.h"
#include "platform/testing/EventPump.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/StaticText.h"

#include <fstream>

namespace guardtest {
namespace {

using platform::Timer;
using platform::testing::pumpUntil;

// The idle time-out (its clock injected: the test makes it run out) and the
// end of applications let through with the password.
class TimeoutTest : public ListeningGuardTest {
 protected:
  void SetUp() override {
    ListeningGuardTest::SetUp();
    app.settings().edit([&](locker::LockerSettings& s) {
      s.idleTimeoutOn = true;
      s.lockList = apps::kLockedTool + "\t\t" + apps::kOtherTool + "\t\t";
    });
  }

  // Starts a locked tool and lets it through with the password.
  std::unique_ptr<ChildProcess> unlocked(const std::string& path, const std::string& name) {
    auto tool = launch({path, "600"});
    EXPECT_TRUE(waitForBlock(name));
    answer(kPassword);
    EXPECT_FALSE(state().blockScreenUp());
    EXPECT_TRUE(pumpUntil([] { return covers().empty(); }, 3000));
    return tool;
  }

  static bool runsUnharmed(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string skip, state;
    return stat >> skip >> skip >> state && state != "Z";
  }
};

TEST_F(TimeoutTest, RunningOutLocksTheApplicationAgain) {
  auto tool = unlocked(apps::lockedToolPath(), apps::kLockedTool);
  EXPECT_EQ(locker::idleTimeout().Mode(), Timer::kModeSingle) << "the unlock starts the time-out";
  locker::idleTimeout().fireNow();
  ASSERT_TRUE(waitForBlock(apps::kLockedTool));
  EXPECT_TRUE(blockScreen()->message->Text().contains("Locked Tool"));
  EXPECT_TRUE(pumpUntil([&] { return tool->stopped(); })) << "held behind the block screen";
  EXPECT_EQ(locker::idleTimeout().Mode(), Timer::kModeOff);
  answer(kPassword);
  EXPECT_FALSE(state().blockScreenUp());
  EXPECT_TRUE(pumpUntil([&] { return !tool->stopped(); })) << "runs on";
  EXPECT_EQ(locker::idleTimeout().Mode(), Timer::kModeSingle);
  EXPECT_EQ(state().timedApplications, std::vector<std::string>{apps::kLockedTool})
      << "listed once";
}

// Running out blocks only an application that still runs: the one blocked
// last, else another one let through, else nothing at all.
TEST_F(TimeoutTest, RunningOutLocksOnlyWhatStillRuns) {
  auto other = unlocked(apps::otherToolPath(), apps::kOtherTool);
  auto tool = unlocked(apps::lockedToolPath(), apps::kLockedTool);
  ASSERT_EQ(state().blockedName, apps::kLockedTool);
  tool->kill();
  locker::idleTimeout().fireNow();
  ASSERT_TRUE(waitForBlock(apps::kOtherTool));
  answer(kPassword);
  other->kill();
  ASSERT_TRUE(pumpUntil([&] { return state().timedApplications.empty(); }));
  locker::idleTimeout().fireNow();
  platform::testing::pumpEvents(50);
  EXPECT_FALSE(state().blockScreenUp());
  EXPECT_EQ(blockScreen(), nullptr);
}

TEST_F(TimeoutTest, EndedApplicationsLeaveTheTimedList) {
  auto other = unlocked(apps::otherToolPath(), apps::kOtherTool);
  auto tool = unlocked(apps::lockedToolPath(), apps::kLockedTool);
  ASSERT_EQ(state().timedApplications,
            (std::vector<std::string>{apps::kOtherTool, apps::kLockedTool}));
  other->kill();
  EXPECT_TRUE(pumpUntil([&] { return state().timedApplications.size() == 1; }));
  EXPECT_EQ(state().timedApplications, std::vector<std::string>{apps::kLockedTool});
  EXPECT_EQ(locker::idleTimeout().Mode(), Timer::kModeSingle) << "one still runs";
  tool->kill();
  EXPECT_TRUE(pumpUntil([&] { return state().timedApplications.empty(); }));
  EXPECT_EQ(locker::idleTimeout().Mode(), Timer::kModeOff);
}

// Cancel on the time-out's block ends every application let through, each
// with its own record, and stops the time-out.
TEST_F(TimeoutTest, CancelEndsEveryTimedApplication) {
  auto other = unlocked(apps::otherToolPath(), apps::kOtherTool);
  auto tool = unlocked(apps::lockedToolPath(), apps::kLockedTool);
  app.eventLog().clear();
  locker::idleTimeout().fireNow();
  ASSERT_TRUE(waitForBlock(apps::kLockedTool));
  EXPECT_TRUE(pumpUntil([&] { return tool->stopped() && other->stopped(); }))
      << "every application let through is held behind the block screen";
  cancel();
  EXPECT_TRUE(tool->waitForExit());
  EXPECT_TRUE(other->waitForExit());
  EXPECT_EQ(actions(), (std::vector<std::string>{"Cancelled", "Cancelled"}));
  EXPECT_TRUE(state().timedApplications.empty());
  EXPECT_EQ(locker::idleTimeout().Mode(), Timer::kModeOff);
  EXPECT_FALSE(state().blockScreenUp());
}

// With the time-out on and nothing let through yet, Cancel ends the blocked
// launch only (not a copy that ran before it was locked) and records it.
TEST_F(TimeoutTest, CancelWithoutTimedApplicationsEndsTheBlockedLaunchOnly) {
  app.settings().edit([&](locker::LockerSettings& s) { s.lockList.clear(); });
  auto earlier = launch({apps::lockedToolPath(), "600"});
  ASSERT_TRUE(pumpUntil([&] { return actions().size() == 1; }));
  app.settings().edit([&](locker::LockerSettings& s) { s.lockList = apps::kLockedTool + "\t\t"; });
  auto tool = launch({apps::lockedToolPath(), "600"});
  ASSERT_TRUE(waitForBlock(apps::kLockedTool));
  cancel();
  EXPECT_TRUE(tool->waitForExit());
  EXPECT_FALSE(state().blockScreenUp());
  ASSERT_EQ(actions(), (std::vector<std::string>{"Launched", "Launched", "Blocked", "Cancelled"}));
  EXPECT_EQ(records().back().what, apps::kLockedTool);
  EXPECT_EQ(records().back().by, launcherName());
  platform::testing::pumpEvents(100);
  EXPECT_TRUE(earlier->running());
}

// The other platform brought its file manager forward when a timed
// application ended; here the file manager stands for the desktop and stays
// where it is, behind the user's applications.
TEST_F(TimeoutTest, FileManagerStaysBehindWhenATimedApplicationEnds) {
  platform::X11Windows& windows = platform::X11Windows::shared();
  auto activeOwner = [&] { return windows.ownerOf(windows.activeWindow()); };
  auto files = launch(apps::fileManagerCommand());
  ASSERT_TRUE(pumpUntil([&] { return !windows.windowsOf(files->pid()).empty(); }));
  auto terminal = launch(apps::terminalCommand());
  ASSERT_TRUE(pumpUntil([&] { return !windows.windowsOf(terminal->pid()).empty(); }));
  auto tool = unlocked(apps::lockedToolPath(), apps::kLockedTool);
  windows.activate(windows.windowsOf(terminal->pid()).front().id);
  ASSERT_TRUE(pumpUntil([&] { return activeOwner() == terminal->pid(); }));
  tool->kill();
  ASSERT_TRUE(pumpUntil([&] { return state().timedApplications.empty(); }));
  platform::testing::pumpEvents(300);
  EXPECT_EQ(activeOwner(), terminal->pid());
}

// Another user's process of the same name and executable is never
// signalled: the guard sees and acts on the user's own processes only.
TEST_F(TimeoutTest, AnotherUsersCopyIsNeverSignalled) {
  const pid_t foreign = foreignLockedToolPid();
  if (foreign <= 0) GTEST_SKIP() << "needs root to start another user's copy of the tool";
  ASSERT_TRUE(runsUnharmed(foreign));
  auto tool = unlocked(apps::lockedToolPath(), apps::kLockedTool);
  locker::idleTimeout().fireNow();
  ASSERT_TRUE(waitForBlock(apps::kLockedTool));
  cancel();
  EXPECT_TRUE(tool->waitForExit());
  EXPECT_TRUE(runsUnharmed(foreign));
}

}  // namespace
}  // namespace guardtest
