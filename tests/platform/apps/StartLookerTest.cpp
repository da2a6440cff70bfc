#include "TestProcesses.h"

#include "platform/system/ExecWatcher.h"
#include "platform/system/StartLooker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace apps_test {
namespace {

// A start through a watched loader begins a round of looks, which ends once
// nothing new shows; a program not examined yet is told once, and again only
// after the owner has scanned.
TEST(StartLooker, ARoundPerStartAndAScanAskedOnceUntilDone) {
  platform::ExecWatcher watcher;
  if (!watcher.available()) GTEST_SKIP() << "fanotify refused here";
  TempFolder folder;
  const std::string place = std::filesystem::canonical(folder.path()).string();
  const std::string loader = place + "/vorsel-loader";
  copyFile("/bin/sleep", loader);
  ASSERT_TRUE(watcher.watch({loader}));
  std::atomic<int> began{0}, unexamined{0}, ended{0};
  platform::StartLooker looker(watcher.handOverExecutions(), &lastPid,
                               {[&] { ++began; }, [&] { ++unexamined; }, [&] { ++ended; }});
  auto roundsDone = [&](int rounds) {
    return pumpUntil([&] { return began >= rounds && ended >= rounds; });
  };

  ChildProcess first({loader, "600"});
  ASSERT_TRUE(roundsDone(1));
  EXPECT_EQ(unexamined, 1) << "a new program needs a closer look";
  ChildProcess second({loader, "600"});
  ASSERT_TRUE(roundsDone(2));
  EXPECT_EQ(unexamined, 1) << "asked once until scanned";

  looker.scanned([](pid_t) { return false; }, false);
  const std::string other = place + "/vorsel-other";
  copyFile("/bin/sleep", other);
  ChildProcess third({loader, "600"});
  ChildProcess fourth({other, "600"});
  ASSERT_TRUE(roundsDone(3));
  EXPECT_TRUE(pumpUntil([&] { return unexamined == 2; })) << "asked again after the scan";
}

}  // namespace
}  // namespace apps_test
