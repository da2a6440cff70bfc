#include "TestProcesses.h"

#include "platform/system/DesktopEntries.h"
#include "platform/system/ProcessInfoFiles.h"
#include "platform/system/ProcessNaming.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace apps_test;
using platform::ProcessName;
using Rule = platform::ProcessName::Rule;

class ProcessNamingTest : public testing::Test {
 protected:
  TempFolder folder_;
  std::string bin(const std::string& name) const { return folder_.path() + "/" + name; }
  std::string sleeper(const std::string& name) const {
    copyFile("/bin/sleep", bin(name));
    return bin(name);
  }
};

TEST_F(ProcessNamingTest, ExecutableAndTryExecNameTheProcessByTheEntrysName) {
  std::string app = sleeper("vorsel-exe-app");
  std::string tried = sleeper("vorsel-tryexec-app");
  std::string other = sleeper("vorsel-unrelated");
  InstalledEntry byExec("vorsel-exe-app.desktop",
                        {"Name=Exe Named App", "Exec=" + app + " %U", "Categories=Utility;"});
  InstalledEntry byTry("vorsel-tryexec.desktop",
                       {"Name=TryExec Named App", "TryExec=" + tried, "Exec=" + other});
  ASSERT_TRUE(byExec.seen() && byTry.seen());

  struct Case {
    std::string program, name;
  } cases[] = {{app, "Exe Named App"}, {tried, "TryExec Named App"}};
  for (const Case& c : cases) {
    ChildProcess child({c.program, "300"});
    ASSERT_TRUE(runs(child, std::filesystem::path(c.program).filename().string()));
    ProcessName name = platform::nameProcess(child.pid());
    EXPECT_TRUE(name.isApplication) << c.program;
    EXPECT_EQ(name.name, c.name);
    EXPECT_EQ(name.type, "APPL");
    EXPECT_EQ(name.rule, Rule::Executable);
  }
}

TEST_F(ProcessNamingTest, PlainToolIsNoApplicationAndKeepsItsFileName) {
  std::string tool = sleeper("vorsel-plain-tool");
  ChildProcess child({tool, "300"});
  ASSERT_TRUE(runs(child, "vorsel-plain-tool"));
  ProcessName name = platform::nameProcess(child.pid());
  EXPECT_FALSE(name.isApplication);
  EXPECT_EQ(name.name, "vorsel-plain-tool");
  EXPECT_EQ(name.type, "");
  EXPECT_EQ(name.rule, Rule::None);
}

TEST_F(ProcessNamingTest, LaunchEnvironmentCountsOnlyForTheLaunchedProcessItself) {
  std::string target = sleeper("vorsel-env-entry-target");
  std::string running = sleeper("vorsel-env-running");
  InstalledEntry entry("vorsel-env.desktop", {"Name=Env Named App", "Exec=" + target});
  ASSERT_TRUE(entry.seen());
  std::string file = "GIO_LAUNCHED_DESKTOP_FILE=" + entry.path();

  // The shell puts its own pid in the variable, then becomes the program.
  ChildProcess launched(
      {"/bin/sh", "-c", "GIO_LAUNCHED_DESKTOP_FILE_PID=$$ exec \"$0\" 300", running},
      {.extraEnvironment = {file}});
  // An inherited pid belongs to another process: the variable names nothing here.
  ChildProcess inherited({running, "300"},
                         {.extraEnvironment = {file, "GIO_LAUNCHED_DESKTOP_FILE_PID=1"}});
  ASSERT_TRUE(runs(launched, "vorsel-env-running"));
  ASSERT_TRUE(runs(inherited, "vorsel-env-running"));

  ProcessName named = platform::nameProcess(launched.pid());
  EXPECT_EQ(named.name, "Env Named App");
  EXPECT_EQ(named.rule, Rule::LaunchEnvironment);
  EXPECT_TRUE(named.isApplication);
  ProcessName notNamed = platform::nameProcess(inherited.pid());
  EXPECT_EQ(notNamed.name, "vorsel-env-running");
  EXPECT_FALSE(notNamed.isApplication);
}

TEST_F(ProcessNamingTest, InterpreterIsNamedByItsScript) {
  std::string script = bin("vorsel-script-app.sh");
  writeFile(script, "#!/bin/sh\nsleep 300\nexit 0\n", 0755);
  InstalledEntry entry("vorsel-script.desktop", {"Name=Script Named App", "Exec=" + script});
  ASSERT_TRUE(entry.seen());

  // Started through the interpreter, so comm says "sh" and only the script can name it.
  ChildProcess child({"/bin/sh", script});
  ASSERT_TRUE(runs(child, "sh"));
  ProcessName name = platform::nameProcess(child.pid());
  EXPECT_EQ(name.name, "Script Named App");
  EXPECT_EQ(name.rule, Rule::Executable);
  EXPECT_EQ(name.executable, std::filesystem::canonical(script).string());

  // The interpreter with no script is just the interpreter.
  ChildProcess bare({"/bin/sh", "-c", "sleep 300; exit 0"});
  ASSERT_TRUE(runs(bare, "sh"));
  EXPECT_FALSE(platform::nameProcess(bare.pid()).isApplication);
}

TEST_F(ProcessNamingTest, CommandNameNamesWhatTheExecutableDoesNot) {
  // The entry's program and the running file differ; only the name exec gave matches.
  std::string listed = sleeper("vorsel-commtool");
  std::filesystem::create_directory(bin("alt"));
  std::string real = sleeper("alt/vorsel-real-sleep");
  std::filesystem::create_symlink(real, bin("alt/vorsel-commtool"));
  InstalledEntry entry("vorsel-comm.desktop", {"Name=Comm Named App", "Exec=" + listed});
  ASSERT_TRUE(entry.seen());

  ChildProcess child({bin("alt/vorsel-commtool"), "300"});
  ASSERT_TRUE(runs(child, "vorsel-commtool"));
  ProcessName name = platform::nameProcess(child.pid());
  EXPECT_EQ(name.name, "Comm Named App");
  EXPECT_EQ(name.rule, Rule::CommandName);
}

TEST_F(ProcessNamingTest, ProgramSharedByEntriesOfDifferentApplicationsNamesNone) {
  std::string runner = sleeper("vorsel-sandbox-runner");
  InstalledEntry first("vorsel-runner-a.desktop", {"Name=Runner A", "Exec=" + runner + " a"});
  InstalledEntry second("vorsel-runner-b.desktop", {"Name=Runner B", "Exec=" + runner + " b"});
  ASSERT_TRUE(first.seen() && second.seen());
  ChildProcess child({runner, "300"});
  ASSERT_TRUE(runs(child, "vorsel-sandbox-runner"));
  EXPECT_FALSE(platform::nameProcess(child.pid()).isApplication);
}

// The offset of the GNU build-id note's owner name in a program's bytes.
std::size_t buildIdOwnerAt(const std::string& bytes) {
  // namesz 4, descsz 20 (SHA-1), type NT_GNU_BUILD_ID, then "GNU".
  static const std::string kNoteStart("\x04\0\0\0\x14\0\0\0\x03\0\0\0GNU\0", 16);
  const std::size_t at = bytes.find(kNoteStart);
  return at == std::string::npos ? at : at + 12;
}

// A copy of a watched program is named as it, whatever the copy is called,
// wherever it lies and whatever bytes were added to it: renamed in another
// folder, lengthened, or run from memory. Another program, one of the same
// size with other bytes and no build id, or one in the system's own folders
// is no copy.
TEST_F(ProcessNamingTest, CopyOfAWatchedProgramIsNamedAsIt) {
  const std::string app = sleeper("vorsel-copied-app");
  InstalledEntry entry("vorsel-copied.desktop", {"Name=Copied App", "Exec=" + app});
  ASSERT_TRUE(entry.seen());
  const std::vector<std::string> watched = {std::filesystem::canonical(app).string()};

  ChildProcess renamed({sleeper("vorsel-renamed-copy"), "300"});
  ASSERT_TRUE(runs(renamed, "vorsel-renamed-copy"));
  const std::string lengthened = sleeper("vorsel-lengthened");
  std::ofstream(lengthened, std::ios::app | std::ios::binary).put('\n');
  ChildProcess longer({lengthened, "300"});
  ASSERT_TRUE(runs(longer, "vorsel-lengthened"));
  ChildProcess fromMemory({"/usr/bin/python3", "-c",
                           "import os, sys\n"
                           "fd = os.memfd_create('copy')\n"
                           "os.write(fd, open(sys.argv[1], 'rb').read())\n"
                           "os.execve(fd, ['copy', '300'], os.environ)",
                           app});
  ASSERT_TRUE(pumpUntil([&] {
    return platform::procfs::readExecutable(fromMemory.pid()).starts_with("/memfd:") &&
           !platform::procfs::readCommandLine(fromMemory.pid()).empty();
  }));
  // The build id's owner renamed: the note is no build id any more, and the
  // bytes differ.
  std::string lookalike = bin("vorsel-lookalike");
  copyFile(app, lookalike);
  {
    std::ifstream in(lookalike, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t owner = buildIdOwnerAt(bytes);
    ASSERT_NE(owner, std::string::npos);
    std::fstream out(lookalike, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(owner));
    out.put('X');
  }
  ChildProcess other({lookalike, "300"});
  ASSERT_TRUE(runs(other, "vorsel-lookalike"));
  const std::string tail = bin("vorsel-other-program");
  copyFile("/usr/bin/tail", tail);
  ChildProcess another({tail, "-f", "/dev/null"});
  ASSERT_TRUE(runs(another, "vorsel-other-pr"));
  ChildProcess system({"/bin/sleep", "300"});
  ASSERT_TRUE(runs(system, "sleep"));

  const struct {
    const char* what;
    pid_t pid;
    bool copy;
  } cases[] = {{"renamed", renamed.pid(), true},
               {"lengthened", longer.pid(), true},
               {"run from memory", fromMemory.pid(), true},
               {"other bytes, no build id", other.pid(), false},
               {"another program", another.pid(), false},
               {"in the system's folders", system.pid(), false}};
  for (const auto& c : cases) {
    ProcessName name = platform::nameProcess(c.pid);
    ASSERT_EQ(name.rule, Rule::None) << c.what;
    platform::nameAsCopy(c.pid, name, watched, *platform::DesktopEntries::shared().snapshot());
    EXPECT_EQ(name.isApplication, c.copy) << c.what;
    EXPECT_EQ(name.rule, c.copy ? Rule::Copy : Rule::None) << c.what;
    if (c.copy) {
      EXPECT_EQ(name.name, "Copied App") << c.what;
    }
    EXPECT_EQ(name.copyOf, c.copy ? watched.front() : "") << c.what;
  }
}

// The unit names systemd and desktop launchers give an application's processes.
TEST(DesktopIdsOfUnit, ReadsTheApplicationIdOfScopesAndServices) {
  struct Case {
    std::string unit;
    std::string firstId;  // empty: the unit names no application
  } cases[] = {
      {"app-gnome-org.gnome.Terminal-12345.scope", "org.gnome.Terminal"},
      {"app-org.example.Editor-999.scope", "org.example.Editor"},
      {"app-gnome-firefox\\x2desr-4242.scope", "firefox-esr"},
      {"app-flatpak-org.mozilla.firefox-5555.scope", "org.mozilla.firefox"},
      {"app-gnome-org.gnome.Nautilus@12.service", "org.gnome.Nautilus"},
      {"app-org.gnome.Nautilus.service", "org.gnome.Nautilus"},
      {"session-2.scope", ""},
      {"app-gnome-session-manager.slice", ""},
      {"vte-spawn-0b1c.scope", ""},
      {"user@1000.service", ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> ids = platform::desktopIdsOfUnit(c.unit);
    if (c.firstId.empty()) {
      EXPECT_TRUE(ids.empty()) << c.unit;
    } else {
      ASSERT_FALSE(ids.empty()) << c.unit;
      EXPECT_EQ(ids.front(), c.firstId) << c.unit;
    }
  }
  // A launcher that left the id's dashes unescaped is still understood.
  std::vector<std::string> ids = platform::desktopIdsOfUnit("app-gnome-my-editor-77.scope");
  EXPECT_NE(std::find(ids.begin(), ids.end(), "my-editor"), ids.end());
}

// A process moved into a scope cgroup, as a session's launcher does. Needs
// rights over a cgroup hierarchy (root in CI); skipped elsewhere.
TEST_F(ProcessNamingTest, ScopeNamesTheProcess) {
  std::string hierarchy;
  std::ifstream mounts("/proc/self/mountinfo");
  for (std::string line; std::getline(mounts, line);) {
    std::size_t dash = line.find(" - ");
    if (dash == std::string::npos) continue;
    std::istringstream head(line.substr(0, dash)), tail(line.substr(dash + 3));
    std::string id, parent, device, root, mountPoint, type;
    head >> id >> parent >> device >> root >> mountPoint;
    tail >> type;
    bool systemd = type == "cgroup" && line.find("name=systemd") != std::string::npos;
    if ((type == "cgroup2" || systemd) && access(mountPoint.c_str(), W_OK) == 0) {
      hierarchy = mountPoint;
      if (type == "cgroup2") break;
    }
  }
  if (hierarchy.empty()) GTEST_SKIP() << "no writable cgroup hierarchy";
  std::string scope =
      hierarchy + "/app-vorseltest-org.vorsel.ScopeApp-" + std::to_string(getpid()) + ".scope";
  if (mkdir(scope.c_str(), 0755) != 0) GTEST_SKIP() << "cannot make a cgroup in " << hierarchy;

  std::string target = sleeper("vorsel-scope-target");
  std::string running = sleeper("vorsel-scope-running");
  InstalledEntry entry("org.vorsel.ScopeApp.desktop", {"Name=Scope Named App", "Exec=" + target});
  ASSERT_TRUE(entry.seen());
  {
    ChildProcess child({running, "300"});
    ASSERT_TRUE(runs(child, "vorsel-scope-running"));
    {
      std::ofstream procs(scope + "/cgroup.procs");
      procs << child.pid() << "\n";
    }
    ProcessName name = platform::nameProcess(child.pid());
    EXPECT_EQ(name.name, "Scope Named App");
    EXPECT_EQ(name.rule, Rule::Scope);
    EXPECT_EQ(name.desktopId, "org.vorsel.ScopeApp.desktop");
  }
  rmdir(scope.c_str());
}

TEST(DesktopEntries, SeesEntriesComeAndGo) {
  TempFolder folder;
  std::string program = folder.path() + "/vorsel-coming-going";
  copyFile("/bin/sleep", program);
  std::string id = "vorsel-coming-going.desktop";
  {
    InstalledEntry entry(id, {"Name=Coming Going", "Exec=" + program,
                              "Categories=System;TerminalEmulator;", "StartupWMClass=ComingGoing"});
    ASSERT_TRUE(entry.seen());
    const platform::DesktopEntry* found = platform::DesktopEntries::shared().snapshot()->byId(id);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "Coming Going");
    EXPECT_EQ(found->executable, std::filesystem::canonical(program).string());
    EXPECT_EQ(found->role, "Terminal");
    EXPECT_EQ(platform::DesktopEntries::shared().snapshot()->byWindowClass("cominggoing"), found);
  }
  EXPECT_TRUE(pumpUntil(
      [&] { return platform::DesktopEntries::shared().snapshot()->byId(id) == nullptr; }));
}

}  // namespace
