#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform {
namespace {

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the folder's entry for a renamed file durable.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

AtomicFile::AtomicFile(std::string targetPath, UnnamedFile::Naming naming)
    : target_(std::move(targetPath)) {
  // Created 0600: no one reads it before its mode is set at commit.
  file_.emplace(folderOf(target_), 0600, naming);
  if (file_->errorCode() != 0) {
    fail("Cannot create a temporary file beside " + target_, file_->errorCode());
    return;
  }
  result_.ok = true;
}

bool AtomicFile::write(std::string_view bytes) {
  if (!result_.ok) return false;
  while (!bytes.empty()) {
    const ssize_t written = ::write(file_->fd(), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return fail("Cannot write " + target_, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool AtomicFile::commit(mode_t mode) {
  if (!result_.ok) return false;
  if (::fsync(file_->fd()) != 0) return fail("Cannot flush " + target_, errno);
  if (::fchmod(file_->fd(), mode) != 0) return fail("Cannot set the mode of " + target_, errno);
  if (const int error = file_->replace(target_); error != 0)
    return fail("Cannot replace " + target_, error);
  file_.reset();
  // The new content is in place; a folder that cannot be synced does not undo that.
  syncFolder(folderOf(target_));
  return true;
}

bool AtomicFile::fail(const std::string& what, int code) {
  result_.ok = false;
  result_.errorCode = code;
  result_.error = what + ": " + std::generic_category().message(code);
  file_.reset();
  return false;
}

WriteResult writeFileAtomically(const std::string& path, std::string_view bytes, mode_t mode) {
  AtomicFile file(path);
  if (file.write(bytes)) file.commit(mode);
  return file.result();
}

mode_t modeForReplacing(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 0777;
  return 0666 & ~processUmask();
}

}  // namespace platform
