#include "platform/files/FolderItem.h"

#include "platform/core/Errors.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform {
namespace {

// The path without empty, "." and ".." steps, worked on the bytes (Linux names
// need not be UTF-8).
std::string cleanAbsolutePath(const std::string& path) {
  std::vector<std::string> steps;
  std::size_t start = 1;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string step = path.substr(start, end - start);
    if (step == "..") {
      if (!steps.empty()) steps.pop_back();
    } else if (!step.empty() && step != ".") {
      steps.push_back(step);
    }
    start = end + 1;
  }
  std::string clean;
  for (const std::string& step : steps) clean += "/" + step;
  return clean.empty() ? "/" : clean;
}

}  // namespace

FolderItem::FolderItem(const std::string& absolutePath) {
  if (absolutePath.empty() || absolutePath.front() != '/') return;
  if (absolutePath.find('\0') != std::string::npos) return;
  path_ = cleanAbsolutePath(absolutePath);
}

void FolderItem::requireValid() const {
  if (!IsValid()) throw NilObjectException();
}

std::string FolderItem::AbsolutePath() const {
  requireValid();
  if (path_ != "/" && Directory()) return path_ + "/";
  return path_;
}

const std::string& FolderItem::NativePath() const {
  requireValid();
  return path_;
}

std::string FolderItem::Name() const {
  requireValid();
  if (path_ == "/") return path_;
  return path_.substr(path_.rfind('/') + 1);
}

std::string FolderItem::DisplayName() const { return Name(); }

bool FolderItem::Exists() const {
  requireValid();
  struct stat info {};
  return ::lstat(path_.c_str(), &info) == 0;
}

bool FolderItem::Directory() const {
  requireValid();
  struct stat info {};
  return ::stat(path_.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::int64_t FolderItem::Length() const {
  requireValid();
  struct stat info {};
  if (::stat(path_.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  return static_cast<std::int64_t>(info.st_size);
}

Date FolderItem::ModificationDate() const {
  requireValid();
  struct stat info {};
  if (::stat(path_.c_str(), &info) != 0) {
    lastError_ = errno;
    return Date::fromSecsSinceEpoch(0);
  }
  return Date::fromSecsSinceEpoch(static_cast<std::int64_t>(info.st_mtim.tv_sec));
}

FolderItem FolderItem::Parent() const {
  requireValid();
  if (path_ == "/") return FolderItem();
  const std::size_t slash = path_.rfind('/');
  return FolderItem(slash == 0 ? std::string("/") : path_.substr(0, slash));
}

FolderItem FolderItem::Child(const std::string& name) const {
  requireValid();
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string("/\0", 2)) != std::string::npos) {
    return FolderItem();
  }
  return FolderItem(path_ == "/" ? "/" + name : path_ + "/" + name);
}

bool FolderItem::CreateAsFolder() {
  requireValid();
  lastError_ = ::mkdir(path_.c_str(), 0777) == 0 ? 0 : errno;
  return lastError_ == 0;
}

bool FolderItem::Delete() {
  requireValid();
  struct stat info {};
  if (::lstat(path_.c_str(), &info) != 0) {
    lastError_ = errno;
    return false;
  }
  const int result = S_ISDIR(info.st_mode) ? ::rmdir(path_.c_str()) : ::unlink(path_.c_str());
  lastError_ = result == 0 ? 0 : errno;
  return lastError_ == 0;
}

bool FolderItem::Visible() const { return Name().front() != '.'; }

void FolderItem::SetVisible(bool visible) {
  requireValid();
  if (visible) return;
  struct stat info {};
  // Only a regular file is made private; a folder of 0600 could not be entered.
  if (::stat(path_.c_str(), &info) != 0) {
    lastError_ = errno;
    return;
  }
  if (!S_ISREG(info.st_mode)) return;
  lastError_ = ::chmod(path_.c_str(), 0600) == 0 ? 0 : errno;
}

TextOutputStream FolderItem::CreateTextFile() {
  requireValid();
  if (Directory()) {
    lastError_ = EISDIR;
    return TextOutputStream();
  }
  return TextOutputStream::create(path_, &lastError_);
}

TextInputStream FolderItem::OpenAsTextFile(std::size_t limit) {
  requireValid();
  return TextInputStream::open(path_, &lastError_, limit);
}

FolderItem GetFolderItem(const std::string& absolutePath) { return FolderItem(absolutePath); }

}  // namespace platform
