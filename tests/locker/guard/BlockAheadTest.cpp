#include "GuardFixture.h"

#include "locker/launch/LaunchListener.h"

#include "platform/system/DesktopEntries.h"
#include "platform/testing/EventPump.h"

#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace guardtest {
namespace {

using platform::testing::pumpEvents;
using platform::testing::pumpUntil;

std::string canonical(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).canonicalFilePath().toStdString();
}

// A locked executable's start brings the block screen up before its process
// is known; the launch is attached to it once found, or the block is taken back.
class BlockAheadTest : public ListeningGuardTest {
 protected:
  locker::LaunchListener& listener() { return *locker::launchListener(); }

  // The lock list's executables watched: the guard looks at the lock list
  // every second.
  void lock(const std::string& name) {
    app.settings().edit([&](locker::LockerSettings& s) { s.lockList = name + "\t\t"; });
    pumpEvents(1500);
  }

  // Counts the blocks raised ahead and notes what the log held at the first.
  void watchBlocksAhead() {
    platform::Event<void()> raise = listener().BlockAhead;
    listener().BlockAhead = [this, raise] {
      if (blocksAhead_++ == 0) loggedAtFirst_ = actions();
      raise();
      raisedAhead_ = blockScreen();
    };
  }
  int blocksAhead() const { return blocksAhead_; }
  // The block screen the last block ahead brought up.
  locker::BlockScreenWindow* raisedAhead() const { return raisedAhead_; }
  const std::vector<std::string>& loggedAtFirstBlockAhead() const { return loggedAtFirst_; }

 private:
  int blocksAhead_ = 0;
  locker::BlockScreenWindow* raisedAhead_ = nullptr;
  std::vector<std::string> loggedAtFirst_;
};

TEST_F(BlockAheadTest, LockedLaunchIsBlockedBeforeItsProcessIsKnownAndAnswersActOnIt) {
  lock(apps::kLockedTool);
  watchBlocksAhead();
  auto tool = launch({apps::lockedToolPath(), "600"});
  ASSERT_TRUE(waitForBlock(apps::kLockedTool));
  ASSERT_TRUE(pumpUntil([&] { return actions().size() == 2; }));
  EXPECT_EQ(blocksAhead(), 1);
  EXPECT_TRUE(loggedAtFirstBlockAhead().empty()) << "up before the launch was logged";
  EXPECT_EQ(actions(), (std::vector<std::string>{"Launched", "Blocked"}));
  EXPECT_EQ(blockScreen(), raisedAhead()) << "the same block screen, never taken back";
  EXPECT_EQ(blockScreen()->launched.pid(), tool->pid()) << "the launch is attached";
  EXPECT_FALSE(blockScreen()->launchAwaited);
  cancel();
  EXPECT_TRUE(tool->waitForExit());
  EXPECT_EQ(actions(), (std::vector<std::string>{"Launched", "Blocked", "Cancelled"}));

  // The next start of that file is blocked ahead again: it was this session's.
  auto again = launch({apps::lockedToolPath(), "600"});
  ASSERT_TRUE(waitForBlock(apps::kLockedTool));
  ASSERT_TRUE(pumpUntil([&] { return !blockScreen()->launched.isNull(); }));
  EXPECT_EQ(blocksAhead(), 2);
  EXPECT_EQ(blockScreen(), raisedAhead());
  EXPECT_EQ(blockScreen()->launched.pid(), again->pid());
}

// Until its launch is attached, a block raised ahead lets nothing through and
// ends nothing: never the copy of that application let through earlier.
TEST_F(BlockAheadTest, AwaitedBlockActsOnNoProcessByName) {
  app.settings().edit([&](locker::LockerSettings& s) { s.lockList = apps::kLockedTool + "\t\t"; });
  auto unlocked = launch({apps::lockedToolPath(), "600"});
  ASSERT_TRUE(waitForBlock(apps::kLockedTool));
  answer(kPassword);
  ASSERT_FALSE(state().blockScreenUp());
  for (const bool withPassword : {true, false}) {
    const char* how = withPassword ? "password" : "cancel";
    app.eventLog().clear();
    state().blockedName = apps::kLockedTool;
    locker::LockedLaunchScreens::shared().raiseAhead();
    ASSERT_TRUE(state().blockScreenUp()) << how;
    if (withPassword)
      answer(kPassword);
    else
      cancel();
    EXPECT_FALSE(state().blockScreenUp()) << how;
    EXPECT_TRUE(actions().empty()) << how;
    pumpEvents(100);
    EXPECT_TRUE(unlocked->running()) << how;
  }
}

// A start heard from the locked executable with no launch of this session
// behind it: the block is taken back, nothing is logged, and a launch heard
// meanwhile is decided as if no block had come up (never turned away).
TEST_F(BlockAheadTest, BlockWithoutItsLaunchIsTakenBackAndLaunchesHeardMeanwhileGoOn) {
  lock(apps::kLockedTool);
  const std::string locked = canonical(apps::lockedToolPath());
  listener().ExecutableStarting(locked);
  ASSERT_TRUE(state().blockScreenUp());
  EXPECT_EQ(state().blockedName, apps::kLockedTool);
  auto other = launch({apps::otherToolPath(), "600"});
  pumpEvents(1500);  // heard by the scan, then held back
  EXPECT_TRUE(actions().empty());
  listener().ExecutableLookedInto(locked);
  EXPECT_FALSE(state().blockScreenUp());
  EXPECT_TRUE(pumpUntil([] { return covers().empty(); }, 3000));
  EXPECT_EQ(actions(), std::vector<std::string>{"Launched"});
  EXPECT_EQ(records().front().what, apps::kOtherTool);
  pumpEvents(300);
  EXPECT_TRUE(other->running());

  // That file is started by others than this session: its launches wait for
  // their process, and are blocked all the same.
  watchBlocksAhead();
  auto tool = launch({apps::lockedToolPath(), "600"});
  ASSERT_TRUE(waitForBlock(apps::kLockedTool));
  EXPECT_EQ(blocksAhead(), 0);
  EXPECT_EQ(blockScreen()->launched.pid(), tool->pid());
}

// A file that stands for an unlocked application too, or for none of the
// lock list's, raises nothing ahead: only its process can tell.
TEST_F(BlockAheadTest, OnlyAFileOfOneLockedApplicationIsBlockedAhead) {
  lock(apps::kLockedTool);
  const std::string locked = canonical(apps::lockedToolPath());
  listener().ExecutableStarting(canonical(apps::otherToolPath()));
  listener().ExecutableStarting("");
  EXPECT_FALSE(state().coversUp());
  app.settings().edit([&](locker::LockerSettings& s) { s.locksDisabled = true; });
  listener().ExecutableStarting(locked);
  EXPECT_FALSE(state().coversUp()) << "locks are off";
  app.settings().edit([&](locker::LockerSettings& s) { s.locksDisabled = false; });

  // An unlocked entry of its own runs the same program.
  const std::string twin =
      std::string(std::getenv("XDG_DATA_HOME")) + "/applications/vorsel-test-twin.desktop";
  {
    std::ofstream entry(twin);
    entry << "[Desktop Entry]\nType=Application\nName=Twin Tool\nExec=" << locked << " 1\n";
  }
  auto twinKnown = [] {
    for (const platform::DesktopEntry& entry :
         platform::DesktopEntries::shared().snapshot()->entries()) {
      if (entry.name == "Twin Tool") return true;
    }
    return false;
  };
  const bool seen = pumpUntil(twinKnown, 5000);
  pumpEvents(100);
  listener().ExecutableStarting(locked);
  const bool blockedAhead = state().coversUp();
  std::remove(twin.c_str());
  ASSERT_TRUE(pumpUntil([&] { return !twinKnown(); }, 5000));
  ASSERT_TRUE(seen);
  EXPECT_FALSE(blockedAhead) << "the process alone tells which of the two it is";
}

}  // namespace
}  // namespace guardtest
