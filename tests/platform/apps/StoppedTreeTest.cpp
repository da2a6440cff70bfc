#include "TestProcesses.h"

#include "platform/system/ProcessInfoFiles.h"
#include "platform/system/ProcessTree.h"
#include "platform/system/StoppedTree.h"

#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <string>
#include <vector>

namespace apps_test {
namespace {

char stateOf(pid_t pid) {
  const std::optional<platform::procfs::Stat> stat = platform::procfs::readStat(pid);
  return stat ? stat->state : '-';
}

std::set<pid_t> treeOf(pid_t root) {
  std::set<pid_t> pids;
  for (const platform::procfs::Stat& stat : platform::descendantsOf(root)) pids.insert(stat.pid);
  return pids;
}

bool allStopped(pid_t root, const std::set<pid_t>& except = {}) {
  if (stateOf(root) != 'T') return false;
  for (pid_t pid : treeOf(root)) {
    if (!except.contains(pid) && stateOf(pid) != 'T') return false;
  }
  return true;
}

// A shell with a job its user suspended, one running, and a shell of its own
// with a child: three generations.
const std::vector<std::string> kFamily = {
    "/bin/sh", "-c",
    "sleep 600 & kill -STOP $!; echo $! > \"$0\"; sleep 600 & sh -c 'sleep 600; :' & wait"};

TEST(StoppedTree, HoldsEveryGenerationAndResumesAllButTheSuspendedJob) {
  TempFolder folder;
  const std::string suspendedFile = folder.path() + "/suspended";
  std::vector<std::string> argv = kFamily;
  argv.push_back(suspendedFile);
  ChildProcess family(argv);
  ASSERT_TRUE(pumpUntil([&] { return treeOf(family.pid()).size() == 4; }));
  pid_t suspended = 0;
  ASSERT_TRUE(pumpUntil([&] {
    const std::optional<std::string> text = platform::procfs::readSmallFile(suspendedFile);
    return text && !text->empty() && (suspended = std::stoi(*text)) > 0 &&
           stateOf(suspended) == 'T';
  }));

  std::optional<platform::StoppedTree> held =
      platform::StoppedTree::stop(platform::ProcessInfo(family.pid()));
  ASSERT_TRUE(held);
  EXPECT_TRUE(allStopped(family.pid()));
  EXPECT_FALSE(held->keepStopped()) << "nothing ran";

  EXPECT_EQ(held->resume(), 0);
  EXPECT_TRUE(pumpUntil([&] {
    for (pid_t pid : treeOf(family.pid())) {
      if (pid != suspended && stateOf(pid) == 'T') return false;
    }
    return stateOf(family.pid()) != 'T';
  }));
  EXPECT_EQ(stateOf(suspended), 'T') << "the suspended job stays as its user left it";
}

// A shell starting processes as fast as it can: once held, nothing new
// appears; sent SIGCONT behind the hold, it is stopped again with what it
// started meanwhile; killed, nothing of it is left.
TEST(StoppedTree, CatchesWhatIsStartedWhileStoppingAndEndsItAll) {
  ChildProcess spawner(
      {"/bin/sh", "-c", "i=0; while [ $i -lt 300 ]; do sleep 600 & i=$((i+1)); done; wait"});
  ASSERT_TRUE(pumpUntil([&] { return treeOf(spawner.pid()).size() >= 5; }));
  std::optional<platform::StoppedTree> held =
      platform::StoppedTree::stop(platform::ProcessInfo(spawner.pid()));
  ASSERT_TRUE(held);
  ASSERT_TRUE(allStopped(spawner.pid()));
  const std::set<pid_t> atHold = treeOf(spawner.pid());
  pumpUntil([] { return false; }, 50ms);
  EXPECT_EQ(treeOf(spawner.pid()), atHold) << "a stopped tree starts nothing";

  ::kill(spawner.pid(), SIGCONT);
  pumpUntil([&] { return treeOf(spawner.pid()).size() > atHold.size(); }, 2s);
  EXPECT_TRUE(held->keepStopped());
  EXPECT_TRUE(allStopped(spawner.pid()));
  const std::set<pid_t> atEnd = treeOf(spawner.pid());

  EXPECT_EQ(held->kill(), 0);
  EXPECT_TRUE(spawner.waitForExit());
  EXPECT_TRUE(pumpUntil([&] {
    for (pid_t pid : atEnd) {
      const char state = stateOf(pid);
      if (state != '-' && state != 'Z') return false;
    }
    return true;
  }));
}

TEST(StoppedTree, NothingToHoldOnceEnded) {
  ChildProcess gone({"/bin/true"});
  const platform::ProcessInfo process(gone.pid());
  ASSERT_TRUE(gone.waitForExit());
  EXPECT_FALSE(platform::StoppedTree::stop(process));
}

}  // namespace
}  // namespace apps_test
