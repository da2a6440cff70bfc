#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {

// Which file a path names and how it stood: its device and inode tell one
// file from another put in its place, its size and modification time tell
// when it was written to. Taken when a file is opened, it says later whether
// the path still names that file unchanged.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  long modifiedNanoseconds = 0;

  bool operator==(const FileIdentity&) const = default;

  // Of what path names now, links followed; nullopt when nothing is there.
  static std::optional<FileIdentity> of(const std::filesystem::path& path);
  // Of a file already looked at (stat, fstat).
  static FileIdentity of(const struct stat& info);
};

}  // namespace platform
