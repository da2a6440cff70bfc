#pragma once

#include "platform/system/ProcessInfoFiles.h"

#include <sys/types.h>

#include <vector>

namespace platform {

// The current user's processes that `root` started and that still run: its
// children, theirs and so on, parents before their children, as /proc shows
// them now. Found by their parent ids: the kernel's own lists of children are
// not built into every kernel. Another user's processes are not read.
std::vector<procfs::Stat> descendantsOf(pid_t root);

}  // namespace platform
