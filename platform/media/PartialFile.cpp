#include "platform/media/PartialFile.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform {

PartialFile::PartialFile(std::filesystem::path target, UnnamedFile::Naming naming)
    : target_(std::move(target)) {
  if (target_.filename().empty()) {
    error_ = MediaError::Param;
    return;
  }
  const std::filesystem::path folder = target_.parent_path().empty() ? "." : target_.parent_path();
  file_.emplace(folder.string(), 0666, naming);
  if (file_->errorCode() != 0) {
    error_ = mediaErrorFromErrno(file_->errorCode());
    file_.reset();
  }
}

MediaError PartialFile::commit(Mode mode) {
  if (error_ != MediaError::None) return error_;
  if (!file_ || file_->fd() < 0) return error_ = MediaError::Param;
  const int error = mode == Mode::Replace ? file_->replace(target_.string())
                                          : file_->linkNoReplace(target_.string());
  file_.reset();
  if (error != 0) error_ = mediaErrorFromErrno(error);
  return error_;
}

MediaError replaceWholeFile(const std::filesystem::path& target, const std::string& content) {
  PartialFile file(target);
  if (file.error() != MediaError::None) return file.error();
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t written = ::write(file.fd(), data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return mediaErrorFromErrno(written < 0 ? errno : ENOSPC);
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return file.commit(PartialFile::Mode::Replace);
}

}  // namespace platform
