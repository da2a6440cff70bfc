#include "TestUser.h"

#include "Spawn.h"
#include "TestApps.h"

#include <dirent.h>
#include <grp.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace guardtest {
namespace {

namespace fs = std::filesystem;

// Each run has a user of its own, "vorselguard-<pid of the root run>", so two
// runs at once never see each other's processes.
constexpr std::string_view kUserPrefix = "vorselguard-";
constexpr const char* kForeignPidVariable = "VORSEL_GUARD_FOREIGN_PID";

// The run as the user, ended with root's wrapper when that is told to end.
volatile sig_atomic_t runAsUser = 0;

void forwardEnd(int signal) {
  if (runAsUser > 0) kill(runAsUser, signal);
}

// Runs a program to its end; its exit status, or -1 when it could not start.
int run(const std::vector<std::string>& argv, char** env = environ) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), env) != 0) return -1;
  runAsUser = pid;
  int status = 0;
  pid_t waited = -1;
  do {
    waited = waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  runAsUser = 0;
  if (waited != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string runUserName(pid_t run) { return std::string(kUserPrefix) + std::to_string(run); }

bool hasProcesses(uid_t uid) {
  std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
  if (!proc) return false;
  while (const dirent* entry = readdir(proc.get())) {
    struct stat info {};
    if (std::isdigit(static_cast<unsigned char>(entry->d_name[0])) &&
        fstatat(dirfd(proc.get()), entry->d_name, &info, 0) == 0 && info.st_uid == uid) {
      return true;
    }
  }
  return false;
}

// The run's processes die with it; the user goes once they are gone.
void removeUser(const std::string& name, uid_t uid) {
  for (int wait = 0; wait < 50 && hasProcesses(uid); ++wait) usleep(100000);
  run({"userdel", "--force", name});
}

// Users left by runs that were killed before they could remove theirs.
void removeStaleUsers() {
  std::vector<std::pair<std::string, uid_t>> stale;
  setpwent();
  while (const passwd* user = getpwent()) {
    const std::string_view name = user->pw_name;
    if (!name.starts_with(kUserPrefix)) continue;
    const pid_t run = static_cast<pid_t>(std::atol(user->pw_name + kUserPrefix.size()));
    if (run > 0 && kill(run, 0) != 0 && errno == ESRCH) stale.emplace_back(name, user->pw_uid);
  }
  endpwent();
  for (const auto& [name, uid] : stale) removeUser(name, uid);
}

const passwd* createUser(const std::string& name) {
  run({"useradd", "--system", "--no-create-home", "--home-dir", "/nonexistent", "--shell",
       "/usr/sbin/nologin", name});
  return getpwnam(name.c_str());
}

// The folders the run as the user works in, all its own.
bool makeHome(const fs::path& home, uid_t uid, gid_t gid) {
  std::error_code error;
  for (const char* sub : {".config", ".local/share", ".cache", "run", "tmp", "bin"})
    fs::create_directories(home / sub, error);
  if (error) return false;
  fs::permissions(home / "run", fs::perms::owner_all, error);
  for (const auto& item : fs::recursive_directory_iterator(home)) {
    if (lchown(item.path().c_str(), uid, gid) != 0) return false;
  }
  return chown(home.c_str(), uid, gid) == 0;
}

}  // namespace

bool underRootWrapper() { return std::getenv(kForeignPidVariable) != nullptr; }

pid_t foreignLockedToolPid() {
  const char* value = std::getenv(kForeignPidVariable);
  return value != nullptr ? static_cast<pid_t>(std::atol(value)) : 0;
}

int runAsTestUser(int argc, char** argv) {
  removeStaleUsers();
  const std::string userName = runUserName(getpid());
  const passwd* user = createUser(userName);
  if (user == nullptr) {
    std::fprintf(stderr, "cannot create the test user %s\n", userName.c_str());
    return 1;
  }
  const uid_t uid = user->pw_uid;
  const gid_t gid = user->pw_gid;
  struct UserRemoval {
    std::string name;
    uid_t uid;
    ~UserRemoval() { removeUser(name, uid); }
  } removal{userName, uid};
  char pattern[] = "/tmp/vorsel-guard-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const fs::path home = pattern;
  // The program itself is copied, so the user needs no way into the build tree.
  const fs::path program = home / "locker_guard_tests";
  std::error_code error;
  fs::copy_file("/proc/self/exe", program, error);
  fs::permissions(program, fs::perms(0755), error);
  const std::string lockedTool = (home / "bin/lockedtool").string();
  if (error || !makeHome(home, uid, gid) || !apps::copySleep(lockedTool)) {
    std::fprintf(stderr, "cannot prepare %s for the test user\n", home.c_str());
    fs::remove_all(home, error);
    return 1;
  }
  const pid_t foreign = spawnTied({lockedTool, "3600"});

  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) variables.emplace_back(*entry);
  const std::vector<std::pair<std::string, std::string>> overrides = {
      {"HOME", home.string()},
      {"XDG_CONFIG_HOME", (home / ".config").string()},
      {"XDG_DATA_HOME", (home / ".local/share").string()},
      {"XDG_CACHE_HOME", (home / ".cache").string()},
      {"XDG_RUNTIME_DIR", (home / "run").string()},
      {"TMPDIR", (home / "tmp").string()},
      {kForeignPidVariable, std::to_string(foreign)}};
  for (const auto& [name, value] : overrides) {
    std::erase_if(variables, [&](const std::string& v) { return v.starts_with(name + "="); });
    variables.push_back(name + "=" + value);
  }
  std::vector<char*> env;
  for (std::string& variable : variables) env.push_back(variable.data());
  env.push_back(nullptr);

  std::vector<std::string> command = {"setpriv",
                                      "--reuid=" + std::to_string(uid),
                                      "--regid=" + std::to_string(gid),
                                      "--init-groups",
                                      "--",
                                      program.string()};
  for (int i = 1; i < argc; ++i) command.emplace_back(argv[i]);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, forwardEnd);
  const int status = run(command, env.data());

  if (foreign > 0) {
    kill(foreign, SIGKILL);
    waitpid(foreign, nullptr, 0);
  }
  fs::remove_all(home, error);
  return status;
}

}  // namespace guardtest
