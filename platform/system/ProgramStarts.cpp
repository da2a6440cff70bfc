#include "platform/system/ProgramStarts.h"

#include <sys/stat.h>

#include <cstdio>
#include <optional>

namespace platform {
namespace {

// More new pids than this in one look are left to a full scan.
constexpr pid_t kLookLimit = 4096;
// A process is looked at again for an exec this long after it was first seen.
constexpr auto kRecent = std::chrono::seconds(2);

}  // namespace

std::optional<ProgramStarts::Program> ProgramStarts::programOf(pid_t pid) {
  char path[32];
  std::snprintf(path, sizeof path, "/proc/%d/exe", static_cast<int>(pid));
  struct stat file {};
  if (::stat(path, &file) != 0) return std::nullopt;
  return Program(file.st_dev, file.st_ino, file.st_size, file.st_mtim.tv_sec, file.st_mtim.tv_nsec);
}

ProgramStarts::Look ProgramStarts::look(pid_t newestPid) {
  Look look;
  const auto now = std::chrono::steady_clock::now();
  for (auto entry = recent_.begin(); entry != recent_.end();) {
    Seen& seen = entry->second;
    const std::optional<Program> program = programOf(entry->first);
    if (!program || now - seen.since > kRecent) {
      entry = recent_.erase(entry);
      continue;
    }
    if (*program != seen.program) {
      look.changed = true;
      seen.program = *program;
    }
    look.unexamined = look.unexamined || !examined_.contains(seen.program);
    ++entry;
  }
  if (lastLooked_ <= 0 || newestPid < lastLooked_ || newestPid - lastLooked_ > kLookLimit) {
    // Wrapped, or a flood: only a full scan can tell.
    look.unexamined = lastLooked_ != newestPid;
  } else {
    for (pid_t pid = lastLooked_ + 1; pid <= newestPid; ++pid) {
      const auto program = programOf(pid);
      if (!program) continue;
      look.changed = true;
      look.unexamined = look.unexamined || !examined_.contains(*program);
      recent_.insert_or_assign(pid, Seen{*program, now});
    }
  }
  lastLooked_ = newestPid;
  return look;
}

void ProgramStarts::examine(const std::function<bool(pid_t)>& examinedIn) {
  for (const auto& [pid, seen] : recent_) {
    if (examinedIn(pid)) examined_.insert(seen.program);
  }
}

}  // namespace platform
