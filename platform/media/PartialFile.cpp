#include "platform/media/PartialFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform {
namespace {

mode_t currentUmask() {
  // umask can only be read by setting it; restore at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// renameat2 where the file system has it, else link and unlink, which also
// refuses an existing target.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (::link(from.c_str(), to.c_str()) != 0) return -1;
  return ::unlink(from.c_str());
}

}  // namespace

PartialFile::PartialFile(std::filesystem::path target) : target_(std::move(target)) {
  if (target_.filename().empty()) {
    error_ = MediaError::Param;
    return;
  }
  const std::filesystem::path folder = target_.parent_path().empty() ? "." : target_.parent_path();
  std::string hidden(".");
  hidden.append(target_.filename().string()).append(".partial-XXXXXX");
  std::string name = (folder / hidden).string();
  fd_.reset(::mkostemp(name.data(), O_CLOEXEC));
  if (!fd_) {
    error_ = mediaErrorFromErrno(errno);
    return;
  }
  partial_ = name;
  // mkstemp makes 0600; the finished file gets the permissions of any new file.
  if (::fchmod(fd_.get(), 0666 & ~currentUmask()) != 0) {
    error_ = mediaErrorFromErrno(errno);
    discard();
  }
}

PartialFile::~PartialFile() { discard(); }

void PartialFile::discard() {
  fd_.reset();
  if (!partial_.empty()) ::unlink(partial_.c_str());
  partial_.clear();
}

MediaError PartialFile::commit(Mode mode) {
  if (error_ != MediaError::None) return error_;
  if (!fd_) return error_ = MediaError::Param;
  UniqueFd fd = std::move(fd_);
  if (::close(fd.release()) != 0) {
    error_ = mediaErrorFromErrno(errno);
    discard();
    return error_;
  }
  const int renamed = mode == Mode::Replace ? ::rename(partial_.c_str(), target_.c_str())
                                            : renameNoReplace(partial_, target_);
  if (renamed != 0) {
    error_ = mediaErrorFromErrno(errno);
    discard();
    return error_;
  }
  partial_.clear();
  return MediaError::None;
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
