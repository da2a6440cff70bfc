#include "TestProcesses.h"

#include "platform/system/ProgramStarts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace apps_test {
namespace {

// Whether looks come to need no closer look once every other process's
// program is examined: other programs may start on the machine meanwhile.
bool quietExcept(platform::ProgramStarts& starts, pid_t under) {
  for (int round = 0; round < 50; ++round) {
    if (!starts.look(lastPid()).unexamined) return true;
    starts.examine([&](pid_t pid) { return pid != under; });
    pumpUntil([] { return false; }, 10ms);
  }
  return false;
}

// A process that runs a program not examined yet needs a closer look, each
// time until the program is examined; then its starts need none, while an
// exec into another program does.
TEST(ProgramStarts, OnlyAProgramNotExaminedYetNeedsACloserLook) {
  platform::ProgramStarts starts;
  starts.look(lastPid());
  TempFolder folder;
  const std::string sleeper = folder.path() + "/sleeper";
  copyFile("/bin/sleep", sleeper);

  ChildProcess first({sleeper, "600"});
  ASSERT_TRUE(runs(first, "sleeper"));
  platform::ProgramStarts::Look look = starts.look(lastPid());
  EXPECT_TRUE(look.changed);
  EXPECT_TRUE(look.unexamined);
  EXPECT_FALSE(quietExcept(starts, first.pid())) << "until it is examined";
  starts.examine([&](pid_t pid) { return pid == first.pid(); });
  EXPECT_TRUE(quietExcept(starts, 0));

  ChildProcess second({sleeper, "600"});
  ASSERT_TRUE(runs(second, "sleeper"));
  EXPECT_TRUE(starts.look(lastPid()).changed);
  EXPECT_TRUE(quietExcept(starts, second.pid())) << "the same program, examined";

  // A shell that execs another program once told to.
  const std::string other = folder.path() + "/other";
  copyFile("/bin/sleep", other);
  const std::string wait = folder.path() + "/wait";
  std::ofstream(wait).close();
  ChildProcess shell(
      {"/bin/sh", "-c",
       "while [ -e '" + wait + "' ]; do sleep 0.01; done; exec '" + other + "' 600"});
  ASSERT_TRUE(runs(shell, "sh"));
  EXPECT_TRUE(quietExcept(starts, 0));
  std::remove(wait.c_str());
  ASSERT_TRUE(runs(shell, "other"));
  look = starts.look(lastPid());
  EXPECT_TRUE(look.changed);
  EXPECT_TRUE(look.unexamined) << "its exec into a program not examined";
}

}  // namespace
}  // namespace apps_test
