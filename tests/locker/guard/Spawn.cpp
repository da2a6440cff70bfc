#include "Spawn.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QStandardPaths>
#include <QString>

#include <cerrno>
#include <csignal>

namespace guardtest {

pid_t spawnTied(const std::vector<std::string>& argv, const std::string& output, int keepFd) {
  if (argv.empty()) return -1;
  // Everything the child needs is made before fork: after it only
  // async-signal-safe calls are allowed.
  std::string program = argv.front();
  if (program.find('/') == std::string::npos)
    program = QStandardPaths::findExecutable(QString::fromStdString(program)).toStdString();
  if (program.empty()) return -1;
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // Closed by the exec: when it reads end-of-file the program runs.
  int started[2];
  if (pipe2(started, O_CLOEXEC) != 0) return -1;
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0) _exit(127);
    if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
    execv(program.c_str(), args.data());
    const char failed = 1;
    (void)!write(started[1], &failed, 1);
    _exit(127);
  }
  close(started[1]);
  char failed = 0;
  ssize_t got = 0;
  do {
    got = read(started[0], &failed, 1);
  } while (got < 0 && errno == EINTR);
  close(started[0]);
  if (pid < 0) return -1;
  if (got != 0) {
    waitpid(pid, nullptr, 0);
    return -1;
  }
  return pid;
}

}  // namespace guardtest
