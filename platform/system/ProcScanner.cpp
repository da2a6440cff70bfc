#include "platform/system/ProcScanner.h"

#include "platform/system/ProcessInfoFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string_view>

namespace platform {
namespace {

// A process counts as young, and is watched for a late exec, this long after it started.
constexpr std::uint64_t kYoungSeconds = 2;
// New pids are looked up one by one, as long as there are not more than this
// many; /proc is listed (which also shows what ended) at most this often, or
// when pids wrapped or came in greater numbers.
constexpr pid_t kProbeLimit = 4096;
constexpr auto kListingInterval = std::chrono::seconds(10);

struct LinuxDirent64 {
  std::uint64_t ino;
  std::int64_t off;
  unsigned short reclen;
  unsigned char type;
  char name[];
};

bool parsePid(const char* name, pid_t& pid) {
  if (*name < '1' || *name > '9') return false;
  pid_t value = 0;
  for (const char* c = name; *c; ++c) {
    if (*c < '0' || *c > '9') return false;
    value = value * 10 + (*c - '0');
  }
  pid = value;
  return true;
}

std::optional<ProcScanner::Record> readRecord(pid_t pid) {
  std::optional<procfs::Stat> stat = procfs::readStat(pid);
  if (!stat) return std::nullopt;
  ProcScanner::Record record;
  record.pid = pid;
  record.startTime = stat->startTime;
  record.ppid = stat->ppid;
  record.comm = std::move(stat->comm);
  record.kernelThread = stat->kernelThread;
  if (!record.kernelThread) {
    std::optional<procfs::Uids> uids = procfs::readUids(pid);
    if (!uids) return std::nullopt;
    record.uid = uids->real;
  }
  return record;
}

}  // namespace

ProcScanner::ProcScanner()
    : proc_(::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      loadavg_(::open("/proc/loadavg", O_RDONLY | O_CLOEXEC)),
      buffer_(32768),
      me_(getuid()) {}

// "0.00 0.01 0.05 1/123 4567": the last field is the pid most recently handed
// out in this pid namespace, to a process or a thread. -1 when unreadable.
pid_t ProcScanner::lastPid() const {
  char text[128];
  ssize_t got = loadavg_.valid() ? ::pread(loadavg_.get(), text, sizeof text - 1, 0) : -1;
  if (got <= 0) return -1;
  std::string_view line(text, static_cast<std::size_t>(got));
  while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
  std::size_t space = line.rfind(' ');
  pid_t pid = 0;
  std::string_view field = line.substr(space == std::string_view::npos ? 0 : space + 1);
  for (char c : field) {
    if (c < '0' || c > '9') return -1;
    pid = pid * 10 + (c - '0');
  }
  return field.empty() ? -1 : pid;
}

bool ProcScanner::listPids(std::vector<pid_t>& pids) {
  pids.clear();
  if (::lseek(proc_.get(), 0, SEEK_SET) < 0) return false;
  for (;;) {
    long got = syscall(SYS_getdents64, proc_.get(), buffer_.data(), buffer_.size());
    if (got < 0) return false;
    if (got == 0) break;
    for (long at = 0; at < got;) {
      auto* entry = reinterpret_cast<const LinuxDirent64*>(buffer_.data() + at);
      pid_t pid;
      if (entry->type == DT_DIR && parsePid(entry->name, pid)) pids.push_back(pid);
      at += entry->reclen;
    }
  }
  // /proc lists in pid order already; sorting keeps the merge right regardless.
  if (!std::is_sorted(pids.begin(), pids.end())) std::sort(pids.begin(), pids.end());
  return true;
}

ProcScanner::Exec ProcScanner::execedSince(Record& record) const {
  std::optional<procfs::Stat> stat = procfs::readStat(record.pid);
  if (!stat || stat->startTime != record.startTime) return Exec::Gone;
  if (stat->comm == record.comm) return Exec::None;
  record.comm = std::move(stat->comm);
  return Exec::Again;
}

ProcScanner::Changes ProcScanner::scan() {
  Changes changes;
  std::uint64_t now = procfs::ticksSinceBoot();
  std::uint64_t window = kYoungSeconds * static_cast<std::uint64_t>(procfs::ticksPerSecond());
  std::uint64_t youngSince = now > window ? now - window : 0;
  std::vector<pid_t> newlyYoung;
  pid_t last = lastPid();
  pid_t previous = lastPid_;
  lastPid_ = last;
  auto clock = std::chrono::steady_clock::now();
  if (last < 0 || last != previous) {
    if (previous > 0 && last > previous && last - previous <= kProbeLimit && clock < nextListing_) {
      probe(changes, previous, last, youngSince, newlyYoung);
    } else {
      list(changes, youngSince, newlyYoung);
      nextListing_ = clock + kListingInterval;
    }
  }
  // Those just read are up to date; the older young ones are read again.
  recheckYoung(changes, youngSince);
  young_.insert(young_.end(), newlyYoung.begin(), newlyYoung.end());
  return changes;
}

void ProcScanner::list(Changes& changes, std::uint64_t youngSince, std::vector<pid_t>& newlyYoung) {
  std::vector<pid_t> listed;
  if (!valid() || !listPids(listed)) return;

  std::vector<pid_t> kept;
  kept.reserve(listed.size());
  auto old = listed_.begin();
  for (pid_t pid : listed) {
    while (old != listed_.end() && *old < pid) {
      if (auto gone = records_.extract(*old)) changes.ended.push_back(std::move(gone.mapped()));
      ++old;
    }
    if (old != listed_.end() && *old == pid) {
      kept.push_back(pid);
      ++old;
      continue;
    }
    // Another user's process is kept by its pid alone: nothing of it is read.
    // /proc/<pid> belongs to the process's effective user (to root when it may
    // not be inspected, which leaves nothing of it to read anyway).
    struct stat owner {};
    char name[16];
    std::snprintf(name, sizeof name, "%d", static_cast<int>(pid));
    if (fstatat(proc_.get(), name, &owner, 0) != 0) continue;
    if (owner.st_uid != me_) {
      kept.push_back(pid);
      continue;
    }
    // Unreadable (gone already): not kept, so it is tried again if still listed.
    std::optional<Record> record = readRecord(pid);
    if (!record) continue;
    kept.push_back(pid);
    if (record->uid == me_ && !record->kernelThread && record->startTime >= youngSince) {
      newlyYoung.push_back(pid);
    }
    changes.started.push_back(*record);
    records_.emplace(pid, std::move(*record));
  }
  for (; old != listed_.end(); ++old) {
    if (auto gone = records_.extract(*old)) changes.ended.push_back(std::move(gone.mapped()));
  }
  listed_ = std::move(kept);
}

// The pids handed out since the last scan, without a listing: each is looked
// up by name, and only the current user's processes (not their threads) are read.
void ProcScanner::probe(Changes& changes, pid_t after, pid_t upTo, std::uint64_t youngSince,
                        std::vector<pid_t>& newlyYoung) {
  std::vector<pid_t> seen;
  for (pid_t pid = after + 1; pid <= upTo; ++pid) {
    if (std::binary_search(listed_.begin(), listed_.end(), pid)) continue;
    struct stat owner {};
    char name[16];
    std::snprintf(name, sizeof name, "%d", static_cast<int>(pid));
    if (fstatat(proc_.get(), name, &owner, 0) != 0) continue;
    if (owner.st_uid != me_) {
      seen.push_back(pid);
      continue;
    }
    if (procfs::readThreadGroup(pid) != pid) continue;
    std::optional<Record> record = readRecord(pid);
    if (!record) continue;
    seen.push_back(pid);
    if (record->uid == me_ && !record->kernelThread && record->startTime >= youngSince) {
      newlyYoung.push_back(pid);
    }
    changes.started.push_back(*record);
    records_.emplace(pid, std::move(*record));
  }
  std::vector<pid_t> merged;
  merged.reserve(listed_.size() + seen.size());
  std::merge(listed_.begin(), listed_.end(), seen.begin(), seen.end(), std::back_inserter(merged));
  listed_ = std::move(merged);
}

// One that has gone is young no more: its end is told at the next listing,
// and a burst of short processes leaves nothing to read again.
void ProcScanner::recheckYoung(Changes& changes, std::uint64_t youngSince) {
  std::erase_if(young_, [&](pid_t pid) {
    auto found = records_.find(pid);
    if (found == records_.end() || found->second.startTime < youngSince) return true;
    switch (execedSince(found->second)) {
      case Exec::Gone:
        return true;
      case Exec::Again:
        changes.execed.push_back(found->second);
        return false;
      case Exec::None:
        return false;
    }
    return false;
  });
}

std::optional<std::string> ProcScanner::commOf(pid_t pid) const {
  auto found = records_.find(pid);
  if (found == records_.end()) return std::nullopt;
  return found->second.comm;
}

std::vector<ProcScanner::Record> ProcScanner::rereadAll() {
  std::vector<Record> execed;
  for (auto& [pid, record] : records_) {
    if (record.uid == me_ && !record.kernelThread && execedSince(record) == Exec::Again)
      execed.push_back(record);
  }
  return execed;
}

}  // namespace platform
