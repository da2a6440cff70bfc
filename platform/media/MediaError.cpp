#include "platform/media/MediaError.h"

#include <cerrno>

extern "C" {
#include <libavutil/error.h>
}

namespace platform {

MediaError mediaErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return MediaError::FileNotFound;
    case EEXIST:
      return MediaError::FileExists;
    case ENOSPC:
    case EDQUOT:
      return MediaError::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return MediaError::Permission;
    case EFBIG:
      return MediaError::TooLarge;
    case ENOMEM:
      return MediaError::OutOfMemory;
    default:
      return MediaError::Io;
  }
}

MediaError codecFailure(int averror, MediaError otherwise) {
  if (averror == AVERROR(ENOMEM) || (averror == AVERROR_EXTERNAL && errno == ENOMEM))
    return MediaError::OutOfMemory;
  return otherwise;
}

}  // namespace platform
