#include "TestProcesses.h"

#include "platform/system/ProcessInfo.h"
#include "platform/system/ProcessInfoFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>

namespace {

using namespace apps_test;
using platform::ProcessInfo;

class ProcessInfoTest : public testing::Test {
 protected:
  void SetUp() override {
    app_ = folder_.path() + "/vorsel-info-app";
    copyFile("/bin/sleep", app_);
  }
  TempFolder folder_;
  std::string app_;
};

TEST_F(ProcessInfoTest, NamesTheProcessAndItsLauncher) {
  InstalledEntry entry("vorsel-info-app.desktop", {"Name=Info App", "Exec=" + app_});
  ASSERT_TRUE(entry.seen());
  ChildProcess child({app_, "300"});
  ASSERT_TRUE(runs(child, "vorsel-info-app"));

  ProcessInfo process(child.pid());
  EXPECT_EQ(process.pid(), child.pid());
  EXPECT_EQ(process.Name(), "Info App");
  EXPECT_EQ(process.MacType(), "APPL");
  EXPECT_TRUE(process.IsRunning());
  ProcessInfo launcher = process.LaunchProcess();
  EXPECT_EQ(launcher.pid(), getpid());
  EXPECT_EQ(launcher.Name(), ownFileName());

  bool listed = false;
  for (const ProcessInfo& running : ProcessInfo::runningApplications()) {
    listed = listed || running == process;
  }
  EXPECT_TRUE(listed);
}

TEST_F(ProcessInfoTest, NoProcessHasAnEmptyNameAndRefusesEverything) {
  ProcessInfo none;
  EXPECT_EQ(none.Name(), "");
  EXPECT_EQ(none.MacType(), "");
  EXPECT_TRUE(none.LaunchProcess().isNull());
  EXPECT_FALSE(none.IsRunning());
  EXPECT_NE(none.KillProcess(), 0);
  EXPECT_NE(none.QuitProcess(), 0);
  EXPECT_NE(none.BringToFront(), 0);
}

// Kill sends SIGKILL and Quit, with no window to ask, SIGTERM: both through a pidfd.
TEST_F(ProcessInfoTest, KillAndQuitEndTheProcess) {
  struct Case {
    int (ProcessInfo::*request)() const;
    int signal;
  } cases[] = {{&ProcessInfo::KillProcess, SIGKILL}, {&ProcessInfo::QuitProcess, SIGTERM}};
  for (const Case& c : cases) {
    ChildProcess child({app_, "300"});
    ASSERT_TRUE(runs(child, "vorsel-info-app"));
    ProcessInfo process(child.pid());
    EXPECT_EQ((process.*c.request)(), 0);
    std::optional<int> status = child.waitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status));
    EXPECT_EQ(WTERMSIG(*status), c.signal);
    EXPECT_FALSE(process.IsRunning());
    // Once ended it is never signalled again.
    EXPECT_EQ(process.KillProcess(), ESRCH);
  }
}

// A zombie has ended, though its pid is still taken.
TEST_F(ProcessInfoTest, EndedButUnreapedProcessIsNotRunning) {
  ChildProcess child({app_, "300"});
  ASSERT_TRUE(runs(child, "vorsel-info-app"));
  ProcessInfo process(child.pid());
  ::kill(child.pid(), SIGKILL);
  ASSERT_TRUE(pumpUntil([&] { return !process.IsRunning(); }));
  EXPECT_EQ(process.KillProcess(), ESRCH);
  EXPECT_EQ(process.QuitProcess(), ESRCH);
}

// Runs `program` as nobody. Needs root (CI); skipped for a normal user, who
// cannot start another user's process.
std::unique_ptr<ChildProcess> startAsNobody(const std::string& program) {
  if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0) return nullptr;
  auto child = std::make_unique<ChildProcess>(std::vector<std::string>{
      "/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", program, "300"});
  std::string comm = std::filesystem::path(program).filename().string().substr(0, 15);
  bool started = pumpUntil([&] {
    auto stat = platform::procfs::readStat(child->pid());
    auto uids = platform::procfs::readUids(child->pid());
    return stat && stat->comm == comm && uids && uids->real == 65534;
  });
  return started ? std::move(child) : nullptr;
}

TEST_F(ProcessInfoTest, AnotherUsersProcessIsNeverSignalled) {
  // A folder the user nobody can enter, with a copy an entry names.
  TempFolder shared("/tmp");
  chmod(shared.path().c_str(), 0755);
  std::string program = shared.path() + "/vorsel-other-user";
  copyFile("/bin/sleep", program);
  InstalledEntry entry("vorsel-other-user.desktop", {"Name=Other User App", "Exec=" + program});
  ASSERT_TRUE(entry.seen());
  std::unique_ptr<ChildProcess> other = startAsNobody(program);
  if (!other) GTEST_SKIP() << "needs root and setpriv to start another user's process";

  ProcessInfo process(other->pid());
  EXPECT_FALSE(process.IsApplication());
  EXPECT_EQ(process.MacType(), "");
  EXPECT_EQ(process.KillProcess(), EPERM);
  EXPECT_EQ(process.QuitProcess(), EPERM);
  EXPECT_TRUE(process.IsRunning());
  for (const ProcessInfo& running : ProcessInfo::runningApplications()) {
    EXPECT_NE(running.pid(), other->pid());
  }
}

// A ProcessInfo outlives its process, and a new process takes the same pid:
// nothing done through the old object may reach the new process. Steering the
// next pid needs root (ns_last_pid); skipped elsewhere.
TEST_F(ProcessInfoTest, ReusedPidIsNeverSignalled) {
  auto old = std::make_unique<ChildProcess>(std::vector<std::string>{app_, "300"});
  ASSERT_TRUE(runs(*old, "vorsel-info-app"));
  ProcessInfo stale(old->pid());
  pid_t pid = old->pid();
  old.reset();  // killed and reaped: the pid is free

  std::unique_ptr<ChildProcess> reuser;
  for (int attempt = 0; attempt < 50 && !reuser; ++attempt) {
    std::ofstream next("/proc/sys/kernel/ns_last_pid");
    if (!next) break;
    next << pid - 1;
    next.close();
    if (!next) break;
    auto child = std::make_unique<ChildProcess>(std::vector<std::string>{app_, "300"});
    if (child->pid() == pid) reuser = std::move(child);
  }
  if (!reuser) GTEST_SKIP() << "cannot steer the next pid (needs root)";
  ASSERT_TRUE(runs(*reuser, "vorsel-info-app"));

  EXPECT_FALSE(stale.IsRunning());
  EXPECT_EQ(stale.KillProcess(), ESRCH);
  EXPECT_EQ(stale.QuitProcess(), ESRCH);
  EXPECT_FALSE(reuser->waitForExit(std::chrono::milliseconds(0)).has_value());
  EXPECT_TRUE(ProcessInfo(pid).IsRunning());
}

}  // namespace
