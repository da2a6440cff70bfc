#include "GuardFixture.h"

#include "XServer.h"

#include "locker/launch/LaunchListener.h"

#include "platform/testing/EventPump.h"
#include "platform/ui/PushButton.h"

namespace guardtest {
namespace {

using platform::testing::pumpEvents;
using platform::testing::pumpUntil;

// The same user runs a second X server (another session on the machine): what
// starts there is no launch of this session's guard, and a refusal here never
// reaches it.
class OtherSessionTest : public ListeningGuardTest {
 protected:
  void SetUp() override {
    ListeningGuardTest::SetUp();
    if (IsSkipped()) return;
    other_ = std::make_unique<XServer>("800x600x24", DesktopSession::logPath("xvfb-other.log"));
    if (!other_->running()) GTEST_SKIP() << "no second X server: " << other_->failure();
  }

  // Started as the other session starts its programs: on its display.
  std::unique_ptr<ChildProcess> launchThere(const std::vector<std::string>& argv) {
    std::vector<std::string> command{"/usr/bin/env", "DISPLAY=" + other_->display()};
    command.insert(command.end(), argv.begin(), argv.end());
    return launch(command);
  }

 private:
  std::unique_ptr<XServer> other_;
};

TEST_F(OtherSessionTest, LaunchesOnAnotherDisplayAreNotHeard) {
  app.settings().edit([&](locker::LockerSettings& s) {
    s.lockList = apps::kLockedTool + "\t\t" + apps::kClock + "\t\t";
  });
  auto tool = launchThere({apps::lockedToolPath(), "600"});
  auto clock = launchThere({apps::clockPath()});
  // Long enough for the scans, the exec watch and the clock's window.
  pumpEvents(1000);
  auto here = launch({apps::otherToolPath(), "600"});
  ASSERT_TRUE(pumpUntil([&] { return !records().empty(); }));
  pumpEvents(300);
  EXPECT_EQ(actions(), std::vector<std::string>{"Launched"});
  EXPECT_EQ(records().front().what, apps::kOtherTool);
  EXPECT_FALSE(state().blockScreenUp());
  EXPECT_TRUE(tool->running());
  EXPECT_TRUE(clock->running());
}

// A locked executable started on the other display is heard before its
// process is known: a block raised for it ahead is taken back at once, logs
// nothing and ends nothing; that file's starts then wait for their process, so
// the next one there raises nothing, while one here is still blocked.
TEST_F(OtherSessionTest, LockedStartThereIsTakenBackAndBlockedHereStill) {
  app.settings().edit([&](locker::LockerSettings& s) { s.lockList = apps::kLockedTool + "\t\t"; });
  pumpEvents(1500);  // the lock list's executables watched
  locker::LaunchListener& listener = *locker::launchListener();
  int blocksAhead = 0;
  platform::Event<void()> raise = listener.BlockAhead;
  listener.BlockAhead = [&, raise] {
    ++blocksAhead;
    raise();
  };
  auto first = launchThere({apps::lockedToolPath(), "600"});
  ASSERT_TRUE(pumpUntil([&] { return blocksAhead == 1; }));
  EXPECT_TRUE(pumpUntil([&] { return !state().coversUp(); }, 1000));
  auto second = launchThere({apps::lockedToolPath(), "600"});
  pumpEvents(1000);
  EXPECT_EQ(blocksAhead, 1);
  EXPECT_FALSE(state().coversUp());
  EXPECT_TRUE(actions().empty());
  EXPECT_TRUE(first->running());
  EXPECT_TRUE(second->running());

  auto here = launch({apps::lockedToolPath(), "600"});
  ASSERT_TRUE(waitForBlock(apps::kLockedTool));
  EXPECT_EQ(blockScreen()->launched.pid(), here->pid());
  cancel();
  EXPECT_TRUE(here->waitForExit());
  EXPECT_TRUE(first->running());
  EXPECT_TRUE(second->running());
  EXPECT_EQ(actions(), (std::vector<std::string>{"Launched", "Blocked", "Cancelled"}));
}

// Cancel on the idle time-out's block ends the applications let through, by
// name: never the copy of the same application in the other session.
TEST_F(OtherSessionTest, RefusalHereLeavesTheOtherSessionsCopy) {
  app.settings().edit([&](locker::LockerSettings& s) {
    s.idleTimeoutOn = true;
    s.lockList = apps::kLockedTool + "\t\t";
  });
  pumpEvents(1500);  // the lock list's executables watched
  locker::LaunchListener& listener = *locker::launchListener();
  int takenBack = 0;
  platform::Event<void()> takeBack = listener.TakeBack;
  listener.TakeBack = [&, takeBack] {
    ++takenBack;
    takeBack();
  };
  auto there = launchThere({apps::lockedToolPath(), "600"});
  // The block raised ahead for it goes before the launch here: answered
  // instead, it would let nothing through.
  ASSERT_TRUE(pumpUntil([&] { return takenBack == 1 && !state().blockScreenUp(); }));
  auto here = launch({apps::lockedToolPath(), "600"});
  ASSERT_TRUE(waitForBlock(apps::kLockedTool));
  answer(kPassword);
  ASSERT_FALSE(state().blockScreenUp());
  locker::idleTimeout().fireNow();
  ASSERT_TRUE(waitForBlock(apps::kLockedTool));
  cancel();
  EXPECT_TRUE(here->waitForExit());
  EXPECT_TRUE(there->running());
  EXPECT_EQ(actions(), (std::vector<std::string>{"Launched", "Blocked", "Passed", "Cancelled"}));
}

}  // namespace
}  // namespace guardtest
