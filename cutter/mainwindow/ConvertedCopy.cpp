#include "cutter/mainwindow/ConvertedCopy.h"

#include "platform/core/Strings.h"
#include "platform/media/UniqueFd.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace cutter {
namespace {

// The companion file that holds a file's resource fork.
std::string companionName(const std::string& name) { return "._" + name; }

bool nameFree(const platform::FolderItem& folder, const std::string& name) {
  return !folder.Child(name).Exists() && !folder.Child(companionName(name)).Exists();
}

bool nameAndRenamesFree(const platform::FolderItem& folder, const std::string& name) {
  if (!nameFree(folder, name)) return false;
  for (const char* extension : ConvertedCopy::kExtensions) {
    if (!nameFree(folder, name + extension)) return false;
  }
  return true;
}

bool writeAll(int fd, const char* data, ssize_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= written;
  }
  return true;
}

bool copyContent(int from, int to) {
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!writeAll(to, buffer.data(), got)) return false;
  }
}

}  // namespace

bool copyToNewFile(const platform::FolderItem& source, const platform::FolderItem& destination) {
  platform::UniqueFd from(::open(source.NativePath().c_str(), O_RDONLY | O_CLOEXEC));
  if (!from) return false;
  platform::UniqueFd to(
      ::open(destination.NativePath().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!to) return false;
  const bool copied = copyContent(from.get(), to.get()) && ::fsync(to.get()) == 0;
  const bool closed = ::close(to.release()) == 0;
  if (copied && closed) return true;
  ::unlink(destination.NativePath().c_str());
  return false;
}

bool renameNoReplace(const platform::FolderItem& from, const platform::FolderItem& to) {
  const char* fromPath = from.NativePath().c_str();
  const char* toPath = to.NativePath().c_str();
  if (::renameat2(AT_FDCWD, fromPath, AT_FDCWD, toPath, RENAME_NOREPLACE) == 0) return true;
  // File systems without renameat2: a hard link also refuses a taken name.
  if (errno != EINVAL && errno != ENOSYS) return false;
  return ::link(fromPath, toPath) == 0 && ::unlink(fromPath) == 0;
}

ConvertedCopy::ConvertedCopy(const platform::FolderItem& file) {
  folder_ = file.Parent().Child(kFolderName);
  if (folder_.Exists() ? !folder_.Directory() : !folder_.CreateAsFolder()) return;
  const std::string name = file.DisplayName();
  for (int n = 1;; ++n) {
    name_ = n == 1 ? name : name + " " + platform::Str(n);
    if (nameAndRenamesFree(folder_, name_)) break;
  }
  platform::FolderItem copy = folder_.Child(name_);
  if (!copyToNewFile(file, copy)) return;
  const platform::FolderItem companion = file.Parent().Child(companionName(file.Name()));
  if (companion.Exists()) {
    const platform::FolderItem companionCopy = folder_.Child(companionName(name_));
    if (!copyToNewFile(companion, companionCopy)) {
      copy.Delete();
      return;
    }
    withCompanion_ = true;
  }
  current_ = copy;
}

bool ConvertedCopy::moveTo(const std::string& name) {
  const platform::FolderItem target = folder_.Child(name);
  if (!renameNoReplace(current_, target)) return false;
  if (withCompanion_) {
    const platform::FolderItem companion = folder_.Child(companionName(current_.Name()));
    if (!renameNoReplace(companion, folder_.Child(companionName(name)))) {
      renameNoReplace(target, current_);
      return false;
    }
  }
  current_ = target;
  return true;
}

bool ConvertedCopy::renameWithExtension(const std::string& extension) {
  return moveTo(name_ + extension);
}

bool ConvertedCopy::renameBack() { return moveTo(name_); }

}  // namespace cutter
