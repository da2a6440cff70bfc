#include "RecordingEvents.h"
#include "TestProcesses.h"

#include "platform/system/ExecWatcher.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace {

using namespace apps_test;

class AppEventsTest : public testing::Test {
 protected:
  void SetUp() override {
    app_ = folder_.path() + "/vorsel-events-app";
    copyFile("/bin/sleep", app_);
    tool_ = folder_.path() + "/vorsel-events-tool";
    copyFile("/bin/sleep", tool_);
  }
  TempFolder folder_;
  std::string app_, tool_;
};

TEST_F(AppEventsTest, ApplicationLaunchAndEndAreToldOnceAndToolsAreNot) {
  InstalledEntry entry("vorsel-events-app.desktop", {"Name=Events App", "Exec=" + app_});
  ASSERT_TRUE(entry.seen());
  RecordingEvents events;
  events.Listen();

  ChildProcess tool({tool_, "300"});
  ChildProcess app({app_, "300"});
  ASSERT_TRUE(pumpUntil([&] { return events.launchesOf(app.pid()) > 0; }));
  platform::ProcessInfo launched = *events.launchOf(app.pid());
  EXPECT_EQ(launched.Name(), "Events App");
  EXPECT_EQ(launched.MacType(), "APPL");
  EXPECT_EQ(launched.LaunchProcess().pid(), getpid());
  EXPECT_EQ(launched.LaunchProcess().Name(), ownFileName());

  // A later launch proves the scans since then told nothing twice.
  ChildProcess second({app_, "300"});
  ASSERT_TRUE(pumpUntil([&] { return events.launchesOf(second.pid()) > 0; }));
  EXPECT_EQ(events.launchesOf(app.pid()), 1);
  EXPECT_EQ(events.launchesOf(tool.pid()), 0);

  EXPECT_EQ(launched.KillProcess(), 0);
  ASSERT_TRUE(pumpUntil([&] { return events.endsOf(app.pid()) > 0; }));
  EXPECT_EQ(events.terminated.back().Name(), "Events App");

  // The tool ends first; by the second application's end it would have been told.
  ::kill(tool.pid(), SIGKILL);
  tool.waitForExit();
  ::kill(second.pid(), SIGKILL);
  ASSERT_TRUE(pumpUntil([&] { return events.endsOf(second.pid()) > 0; }));
  EXPECT_EQ(events.endsOf(tool.pid()), 0);
  EXPECT_EQ(events.endsOf(app.pid()), 1);
}

TEST_F(AppEventsTest, RunningBeforeListenIsNoLaunchButItsEndIsTold) {
  InstalledEntry entry("vorsel-events-app.desktop", {"Name=Events App", "Exec=" + app_});
  ASSERT_TRUE(entry.seen());
  auto before = std::make_unique<ChildProcess>(std::vector<std::string>{app_, "300"});
  ASSERT_TRUE(pumpUntil([&] {
    return std::filesystem::read_symlink("/proc/" + std::to_string(before->pid()) + "/exe") ==
           std::filesystem::canonical(app_);
  }));
  RecordingEvents events;
  events.Listen();
  pid_t pid = before->pid();
  before.reset();  // killed
  ASSERT_TRUE(pumpUntil([&] { return events.endsOf(pid) > 0; }));
  EXPECT_EQ(events.launchesOf(pid), 0);
}

// A process started by a process of the same application is part of it: a
// script that starts itself again raises one launch.
TEST_F(AppEventsTest, ChildOfTheSameApplicationIsNoNewLaunch) {
  std::string script = folder_.path() + "/vorsel-self-starter.sh";
  writeFile(script,
            "#!/bin/sh\n"
            "if [ \"$1\" = child ]; then sleep 300; exit 0; fi\n"
            "\"$0\" child &\n"
            "sleep 300\n"
            "exit 0\n",
            0755);
  InstalledEntry entry("vorsel-self-starter.desktop", {"Name=Self Starter", "Exec=" + script});
  InstalledEntry sentinelEntry("vorsel-events-app.desktop", {"Name=Events App", "Exec=" + app_});
  ASSERT_TRUE(entry.seen() && sentinelEntry.seen());
  RecordingEvents events;
  events.Listen();

  ChildProcess starter({"/bin/sh", script});
  ASSERT_TRUE(pumpUntil([&] { return events.launchesOf(starter.pid()) > 0; }));
  // The copy started through its #! line shows the script's name.
  pid_t copy = 0;
  ASSERT_TRUE(pumpUntil([&] {
    copy = childNamed(starter.pid(), "vorsel-self-sta");
    return copy != 0;
  }));
  // A launch after the copy runs: by its event the copy has been seen.
  ChildProcess sentinel({app_, "300"});
  ASSERT_TRUE(pumpUntil([&] { return events.launchesOf(sentinel.pid()) > 0; }));
  EXPECT_EQ(events.launchesOf(copy), 0);
  EXPECT_EQ(events.launched.front().Name(), "Self Starter");
}

// The event names the file that was started (by its handle: the kernel does
// not tell an unprivileged listener who started it).
TEST(ExecWatcher, HearsExecutionsAndFollowsAReplacedFile) {
  platform::ExecWatcher watcher;
  if (!watcher.available()) GTEST_SKIP() << "fanotify refused here";
  TempFolder folder;
  std::string program = std::filesystem::canonical(folder.path()).string() + "/vorsel-watched";
  std::string other = std::filesystem::canonical(folder.path()).string() + "/vorsel-other";
  copyFile("/bin/sleep", program);
  copyFile("/bin/sleep", other);
  std::vector<std::string> heard;
  QObject::connect(&watcher, &platform::ExecWatcher::executed,
                   [&](const std::string& file) { heard.push_back(file); });
  ASSERT_TRUE(watcher.watch({program, other}));

  {
    ChildProcess run({program, "0"});
    ASSERT_TRUE(pumpUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, std::vector<std::string>{program});
  }

  // An upgrade puts a new file in place; the mark follows it.
  std::string incoming = folder.path() + "/vorsel-watched.new";
  copyFile("/bin/sleep", incoming);
  std::filesystem::rename(incoming, program);
  heard.clear();
  // The folder's change notice may come after a first run: run until heard.
  ASSERT_TRUE(pumpUntil([&] {
    ChildProcess run({program, "0"});
    run.waitForExit();
    return pumpUntil([&] { return !heard.empty(); }, std::chrono::milliseconds(200));
  }));
  EXPECT_EQ(heard.back(), program) << "the new file is known by its own handle";
}

TEST_F(AppEventsTest, WatchedExecutableLaunchIsTold) {
  InstalledEntry entry("vorsel-events-app.desktop", {"Name=Events App", "Exec=" + app_});
  ASSERT_TRUE(entry.seen());
  RecordingEvents events;
  events.Listen();
  bool watched = events.watchExecutables({app_});
  if (!platform::ExecWatcher().available()) {
    EXPECT_FALSE(watched);
  } else {
    EXPECT_TRUE(watched);
  }
  ChildProcess app({app_, "300"});
  ASSERT_TRUE(pumpUntil([&] { return events.launchesOf(app.pid()) > 0; }));
  EXPECT_EQ(events.launchOf(app.pid())->Name(), "Events App");
}

// A copy of a watched executable elsewhere (the same bytes) is a launch of
// its application.
TEST_F(AppEventsTest, CopyOfAWatchedExecutableIsItsApplication) {
  InstalledEntry entry("vorsel-events-app.desktop", {"Name=Events App", "Exec=" + app_});
  ASSERT_TRUE(entry.seen());
  RecordingEvents events;
  events.Listen();
  events.watchExecutables({app_});
  ChildProcess copy({tool_, "300"});
  ASSERT_TRUE(pumpUntil([&] { return events.launchesOf(copy.pid()) > 0; }));
  EXPECT_EQ(events.launchOf(copy.pid())->Name(), "Events App");
}

// Amid a burst of other starts, whose loader events wait between looks, a
// copy is still found.
TEST_F(AppEventsTest, CopyStartedAmidABurstOfStartsIsItsApplication) {
  InstalledEntry entry("vorsel-events-app.desktop", {"Name=Events App", "Exec=" + app_});
  ASSERT_TRUE(entry.seen());
  RecordingEvents events;
  events.Listen();
  events.watchExecutables({app_});
  ChildProcess burst({"/bin/sh", "-c", "for i in $(seq 400); do /bin/true; done"});
  pumpUntil([] { return false; }, std::chrono::milliseconds(100));  // the burst's round is on
  ChildProcess copy({tool_, "300"});
  ASSERT_TRUE(pumpUntil([&] { return events.launchesOf(copy.pid()) > 0; }));
  EXPECT_EQ(events.launchOf(copy.pid())->Name(), "Events App");
}

}  // namespace
