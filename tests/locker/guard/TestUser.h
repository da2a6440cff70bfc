#pragma once

#include <sys/types.h>

namespace guardtest {

// The guard acts only on the user's own processes, as a real, unprivileged
// user sees them. Run as root (as CI does), the test program creates a system
// user of this run's own ("vorselguard-<pid>", so runs at once never meet)
// and runs itself again as that user, with a private HOME and XDG folders of
// that user's own; root stays behind to start one process of its own (a copy
// of the locked tool) that the guard must never touch, and to clean up: the
// user is removed when the run ends, and users of runs that were killed are
// removed by the next run. Returns the exit status of the run as the user.
int runAsTestUser(int argc, char** argv);

// Run as the test user under root: this run ends when root's wrapper does.
bool underRootWrapper();

// The pid of root's copy of the locked tool, when the program runs as the
// test user under root; 0 otherwise.
pid_t foreignLockedToolPid();

}  // namespace guardtest
