#include "XServer.h"

#include "Spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

namespace guardtest {
namespace {

constexpr int kStartTimeoutMs = 15000;

// Xvfb writes the display number it took, then a newline, once it accepts clients.
std::string readDisplayNumber(int fd) {
  std::string number;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd wait{fd, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
    char c = 0;
    if (read(fd, &c, 1) != 1) break;
    if (c == '\n') return number;
    number.push_back(c);
  }
  return {};
}

}  // namespace

XServer::XServer(const std::string& screen, const std::string& log) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    failure_ = "no pipe for Xvfb's display number";
    return;
  }
  // Only the writing end goes to Xvfb.
  pid_ = spawnTied({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", screen,
                    "-nolisten", "tcp", "-noreset"},
                   log, pipeFds[1]);
  close(pipeFds[1]);
  const std::string number = pid_ > 0 ? readDisplayNumber(pipeFds[0]) : std::string();
  close(pipeFds[0]);
  if (number.empty()) {
    failure_ =
        pid_ > 0 ? "Xvfb did not report a display (see " + log + ")" : "Xvfb could not be started";
    return;
  }
  display_ = ":" + number;
}

XServer::~XServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace guardtest
