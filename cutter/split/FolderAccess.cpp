#include "cutter/split/FolderAccess.h"

#include <sys/statvfs.h>
#include <unistd.h>

namespace cutter {

bool takesFiles(const platform::FolderItem& folder) {
  return ::access(folder.NativePath().c_str(), W_OK | X_OK) == 0;
}

bool onFullDisk(const platform::FolderItem& folder) {
  struct statvfs info {};
  if (::statvfs(folder.NativePath().c_str(), &info) != 0) return false;
  // File systems that count no files (btrfs) report 0 of 0.
  return info.f_bavail == 0 || (info.f_files > 0 && info.f_favail == 0);
}

}  // namespace cutter
