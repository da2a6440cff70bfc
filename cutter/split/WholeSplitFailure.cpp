#include "cutter/split/WholeSplitFailure.h"

#include "cutter/split/FolderAccess.h"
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

bool sourceChanged(const SplitJob& job) {
  if (!job.source || !job.sourceIdentity) return false;
  const auto now = platform::FileIdentity::of(job.source.NativePath());
  return now && *now != *job.sourceIdentity;
}

QString sourceFailure(const SplitJob& job) {
  if (!job.source) return {};
  if (!readable(job.source)) return sourceUnreadableMessage(job.source);
  if (sourceChanged(job)) return sourceChangedMessage(job.source);
  return {};
}

QString wholeSplitFailure(const SplitJob& job, int partError) {
  if (QString message = sourceFailure(job); !message.isEmpty()) return message;
  if (!job.folder) return {};
  if (!job.folder.Directory()) return outputFolderGoneMessage(job.folder);
  if (!takesFiles(job.folder)) return outputFolderNotWritableMessage(job.folder);
  if (partError == platform::code(platform::MediaError::DiskFull))
    return diskFullMessage(job.folder);
  if (partError == platform::code(platform::MediaError::OutOfMemory)) return outOfMemoryMessage();
  // The temporary part movie is made before anything is exported, so only a
  // failure without an exporter's code can be the temporary folder's.
  if (partError == 0 && job.temporaryFolder) {
    if (!job.temporaryFolder.Directory()) return temporaryFolderGoneMessage(job.temporaryFolder);
    if (!takesFiles(job.temporaryFolder))
      return temporaryFolderNotWritableMessage(job.temporaryFolder);
    if (onFullDisk(job.temporaryFolder)) return temporaryDiskFullMessage(job.temporaryFolder);
  }
  return {};
}

}  // namespace cutter
