#include "platform/system/ProcessTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace platform {

std::vector<procfs::Stat> descendantsOf(pid_t root) {
  std::vector<procfs::Stat> found;
  std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
  if (!proc) return found;
  const uid_t me = getuid();
  std::unordered_multimap<pid_t, procfs::Stat> byParent;
  while (const dirent* item = readdir(proc.get())) {
    char* end = nullptr;
    const long pid = std::strtol(item->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    // /proc/<pid> belongs to the process's user: nothing else of it is read.
    struct stat owner {};
    if (fstatat(dirfd(proc.get()), item->d_name, &owner, 0) != 0 || owner.st_uid != me) continue;
    std::optional<procfs::Stat> stat = procfs::readStat(static_cast<pid_t>(pid));
    if (stat && !stat->kernelThread) byParent.emplace(stat->ppid, std::move(*stat));
  }
  std::vector<pid_t> parents{root};
  for (std::size_t next = 0; next < parents.size(); ++next) {
    auto [first, last] = byParent.equal_range(parents[next]);
    for (auto child = first; child != last; ++child) {
      parents.push_back(child->second.pid);
      found.push_back(child->second);
    }
  }
  return found;
}

}  // namespace platform
