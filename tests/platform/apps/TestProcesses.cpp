#include "TestProcesses.h"

#include "platform/system/ProcessInfoFiles.h"

#include <QEventLoop>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace apps_test {

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return done();
    QEventLoop loop;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

ChildProcess::ChildProcess(std::vector<std::string> argv) : ChildProcess(std::move(argv), {}) {}

ChildProcess::ChildProcess(std::vector<std::string> argv, Options options) {
  std::vector<std::string> environment;
  for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
  for (const std::string& extra : options.extraEnvironment) environment.push_back(extra);
  std::vector<char*> args, envs;
  for (std::string& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  for (std::string& env : environment) envs.push_back(env.data());
  envs.push_back(nullptr);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (options.quiet) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  int error = posix_spawn(&pid_, args[0], &actions, &attributes, args.data(), envs.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) throw std::runtime_error("cannot start " + argv[0]);
}

ChildProcess::~ChildProcess() {
  if (pid_ <= 0 || status_) return;
  ::kill(-pid_, SIGKILL);
  ::kill(pid_, SIGKILL);
  int status;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
  if (status_) return status_;
  pumpUntil(
      [&] {
        int status;
        if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
        return status_.has_value();
      },
      timeout);
  if (status_) ::kill(-pid_, SIGKILL);  // what the child left behind in its group
  return status_;
}

TempFolder::TempFolder(const std::string& parent) {
  std::string base = parent;
  if (base.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    base = tmp && *tmp ? tmp : "/tmp";
  }
  std::string pattern = base + "/apps-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed in " + base);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void copyFile(const std::string& from, const std::string& to) {
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::permissions(to, std::filesystem::status(from).permissions());
}

void writeFile(const std::string& path, const std::string& text, int mode) {
  // Written beside and renamed, so no reader ever sees half of it.
  std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + temporary);
  }
  if (::chmod(temporary.c_str(), static_cast<mode_t>(mode)) != 0 ||
      std::rename(temporary.c_str(), path.c_str()) != 0) {
    throw std::runtime_error("cannot place " + path);
  }
}

bool runs(const ChildProcess& child, const std::string& comm) {
  return pumpUntil([&] {
    auto stat = platform::procfs::readStat(child.pid());
    return stat && stat->comm == comm.substr(0, 15) &&
           !platform::procfs::readCommandLine(child.pid()).empty();
  });
}

pid_t childNamed(pid_t parent, const std::string& comm) {
  for (const auto& item : std::filesystem::directory_iterator("/proc")) {
    std::string name = item.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    auto stat = platform::procfs::readStat(std::stoi(name));
    if (stat && stat->ppid == parent && stat->comm == comm) return stat->pid;
  }
  return 0;
}

std::string ownFileName() {
  return std::filesystem::read_symlink("/proc/self/exe").filename().string();
}

pid_t lastPid() {
  std::ifstream loadavg("/proc/loadavg");
  std::string field;
  while (loadavg >> field) {
  }
  return static_cast<pid_t>(std::stol(field));
}

}  // namespace apps_test
