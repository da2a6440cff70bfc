#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace guardtest {

// Starts a program (searched on the PATH) with its output in `output`; it is
// killed when the test program dies, however it dies, so an interrupted run
// leaves no server, window manager or application behind. `keepFd` stays open
// in it. Answers its pid, or -1.
pid_t spawnTied(const std::vector<std::string>& argv, const std::string& output = "/dev/null",
                int keepFd = -1);

}  // namespace guardtest
