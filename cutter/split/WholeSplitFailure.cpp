#include "cutter/split/WholeSplitFailure.h"

#include "cutter/split/MakeMessages.h"
#include "platform/media/MediaError.h"

#include <fcntl.h>
#include <unistd.h>

namespace cutter {
namespace {

bool readable(const platform::FolderItem& file) {
  const int fd = ::open(file.NativePath().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

QString wholeSplitFailure(const SplitJob& job, int partError) {
  if (job.source && !readable(job.source)) return sourceUnreadableMessage(job.source);
  if (!job.folder) return {};
  if (!job.folder.Directory()) return outputFolderGoneMessage(job.folder);
  // access() answers for the user the program runs as, and says EROFS for a
  // read-only mount even to root.
  if (::access(job.folder.NativePath().c_str(), W_OK | X_OK) != 0)
    return outputFolderNotWritableMessage(job.folder);
  if (partError == platform::code(platform::MediaError::DiskFull))
    return diskFullMessage(job.folder);
  if (partError == platform::code(platform::MediaError::OutOfMemory)) return outOfMemoryMessage();
  return {};
}

}  // namespace cutter
