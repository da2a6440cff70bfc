#include "ChildProcess.h"

#include "platform/testing/EventPump.h"

#include "Spawn.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <string>

namespace guardtest {

ChildProcess::ChildProcess(const std::vector<std::string>& argv) : pid_(spawnTied(argv)) {}

ChildProcess::~ChildProcess() { kill(); }

bool ChildProcess::running() {
  if (pid_ <= 0 || reaped_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) reaped_ = true;
  return !reaped_;
}

bool ChildProcess::stopped() const {
  if (pid_ <= 0 || reaped_) return false;
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t end = line.rfind(')');
  return end != std::string::npos && end + 2 < line.size() && line[end + 2] == 'T';
}

bool ChildProcess::waitForExit(int timeoutMs) {
  return platform::testing::pumpUntil([this] { return !running(); }, timeoutMs);
}

void ChildProcess::kill() {
  if (pid_ <= 0 || reaped_) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  reaped_ = true;
}

}  // namespace guardtest
