#include "GuardFixture.h"

#include "locker/blockscreen/LaunchGuard.h"
#include "platform/system/ProcessInfoFiles.h"
#include "platform/system/ProcessTree.h"
#include "platform/system/X11Windows.h"
#include "platform/testing/EventPump.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace guardtest {
namespace {

using platform::testing::pumpEvents;
using platform::testing::pumpUntil;

std::vector<pid_t> treeOf(pid_t root) {
  std::vector<pid_t> pids;
  for (const platform::procfs::Stat& stat : platform::descendantsOf(root)) pids.push_back(stat.pid);
  return pids;
}

bool gone(pid_t pid) {
  const std::optional<platform::procfs::Stat> stat = platform::procfs::readStat(pid);
  return !stat || stat->state == 'Z';
}

// "pid state" of the process and what it started, for a failure's message.
std::string states(pid_t root) {
  std::vector<pid_t> pids = treeOf(root);
  pids.insert(pids.begin(), root);
  std::string text;
  for (pid_t pid : pids) {
    const std::optional<platform::procfs::Stat> stat = platform::procfs::readStat(pid);
    text += std::to_string(pid) + " " + (stat ? stat->comm + " " + stat->state : "-") + "; ";
  }
  return text;
}

// Stopped, or ended and not yet reaped by its stopped parent.
bool stopped(pid_t pid) {
  const std::optional<platform::procfs::Stat> stat = platform::procfs::readStat(pid);
  return !stat || stat->state == 'T' || stat->state == 'Z';
}

// An xterm whose shell writes a file as soon as the test lets it (a file
// `go` appears), and gives up after half a minute: whether the shell ran on
// behind the block shows in the file.
class HeldTreeTest : public ListeningGuardTest {
 protected:
  QTemporaryDir folder;
  std::string go() const { return folder.filePath("go").toStdString(); }
  std::string ran() const { return folder.filePath("ran").toStdString(); }

  std::vector<std::string> terminal(const std::string& program) const {
    return {program, "-e", "/bin/sh", "-c",
            "i=0; while [ ! -e '" + go() +
                "' ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done;" + " echo ran > '" +
                ran() + "'"};
  }
  void lockTerminal() {
    app.settings().edit([](locker::LockerSettings& s) { s.lockList = apps::kTerminal + "\t\t"; });
  }
};

const std::string kXterm = QStandardPaths::findExecutable("xterm").toStdString();

// Each route once with the password and once with Cancel: the terminal that
// owns the window is held with its shell; the shell writes nothing until the
// password, even sent SIGCONT behind the block, and Cancel leaves nothing.
TEST_F(HeldTreeTest, AHeldTerminalHoldsItsShellToo) {
  enum class Route { StartedBeforeTheLock, CopyInTemporaryFolder, ScriptRunningXterm };
  const std::vector<std::pair<Route, const char*>> routes = {
      {Route::StartedBeforeTheLock, "started before the lock"},
      {Route::CopyInTemporaryFolder, "a copy in the temporary folder"},
      {Route::ScriptRunningXterm, "uxterm, a script that runs xterm"},
  };
  auto start = [this](Route route) {
    switch (route) {
      case Route::StartedBeforeTheLock: {
        auto child = launch(terminal(kXterm));
        EXPECT_TRUE(pumpUntil([&] { return !treeOf(child->pid()).empty(); }));
        lockTerminal();
        locker::blockLockedAlreadyRunning();
        return child;
      }
      case Route::CopyInTemporaryFolder: {
        const std::string copy = folder.filePath("term").toStdString();
        EXPECT_TRUE(apps::copyProgram(kXterm, copy));
        lockTerminal();
        return launch(terminal(copy));
      }
      case Route::ScriptRunningXterm:
        break;
    }
    lockTerminal();
    return launch(terminal(QStandardPaths::findExecutable("uxterm").toStdString()));
  };
  for (const auto& [route, name] : routes) {
    for (const bool withPassword : {true, false}) {
      SCOPED_TRACE(std::string(name) + (withPassword ? ", password" : ", cancel"));
      std::filesystem::remove(go());
      std::filesystem::remove(ran());
      app.settings().edit([](locker::LockerSettings& s) { s.lockList.clear(); });
      std::unique_ptr<ChildProcess> held = start(route);
      ASSERT_TRUE(waitForBlock(apps::kTerminal));
      ASSERT_TRUE(pumpUntil([&] { return held->stopped(); })) << "the root is held";
      // Whether its shell has started depends on how soon the route is
      // recognised; whatever runs of the tree is sent SIGCONT.
      ::kill(held->pid(), SIGCONT);
      for (pid_t pid : treeOf(held->pid())) ::kill(pid, SIGCONT);
      EXPECT_TRUE(pumpUntil([&] {
        if (!held->stopped()) return false;
        for (pid_t pid : treeOf(held->pid())) {
          if (!stopped(pid)) return false;
        }
        return true;
      })) << "stopped again at once: "
          << states(held->pid());
      std::ofstream(go()).put('\n');
      pumpEvents(300);
      EXPECT_FALSE(std::filesystem::exists(ran())) << "nothing ran before the password";

      const std::vector<pid_t> tree = treeOf(held->pid());
      if (withPassword) {
        answer(kPassword);
        EXPECT_TRUE(pumpUntil([&] { return std::filesystem::exists(ran()); }));
        held->kill();
      } else {
        cancel();
        EXPECT_TRUE(held->waitForExit());
        EXPECT_TRUE(pumpUntil([&] { return std::all_of(tree.begin(), tree.end(), gone); }));
        EXPECT_TRUE(platform::X11Windows::shared().windowsOf(held->pid()).empty());
        EXPECT_FALSE(std::filesystem::exists(ran()));
      }
      EXPECT_FALSE(state().blockScreenUp());
    }
  }
}

}  // namespace
}  // namespace guardtest
