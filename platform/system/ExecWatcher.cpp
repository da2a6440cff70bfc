#include "platform/system/ExecWatcher.h"

#include "platform/system/ResolvedPath.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/fanotify.h>
#include <sys/inotify.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <map>
#include <set>

namespace platform {
namespace {

constexpr int kHandleFid = 0x200;  // AT_HANDLE_FID, which older headers lack

std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

// An event that carries a file handle need not end where the next one's
// metadata would be aligned: each record is copied out before it is read.
template <class Record>
Record copiedFrom(const char* at) {
  Record record;
  std::memcpy(&record, at, sizeof record);
  return record;
}

// The watched file whose handle the event's information records carry; empty
// for a file no longer known.
std::string fileOfEvent(const char* info, const char* end,
                        const std::map<std::string, std::string>& fileByHandle) {
  while (info + sizeof(fanotify_event_info_header) <= end) {
    const auto header = copiedFrom<fanotify_event_info_header>(info);
    if (header.len < sizeof header || info + header.len > end) break;
    if (header.info_type == FAN_EVENT_INFO_TYPE_FID &&
        header.len >= sizeof(fanotify_event_info_fid) + sizeof(file_handle)) {
      const char* handleAt = info + offsetof(fanotify_event_info_fid, handle);
      const auto handle = copiedFrom<file_handle>(handleAt);
      const std::size_t room = header.len - sizeof(fanotify_event_info_fid) - sizeof(file_handle);
      if (handle.handle_bytes <= room) {
        std::string key(info + offsetof(fanotify_event_info_fid, fsid), sizeof(__kernel_fsid_t));
        key.append(reinterpret_cast<const char*>(&handle.handle_type), sizeof handle.handle_type);
        key.append(handleAt + sizeof(file_handle), handle.handle_bytes);
        const auto found = fileByHandle.find(key);
        if (found != fileByHandle.end()) return found->second;
      }
    }
    info += header.len;
  }
  return {};
}

}  // namespace

ExecWatcher::ExecWatcher() = default;
ExecWatcher::~ExecWatcher() = default;

bool ExecWatcher::available() { return open(); }

bool ExecWatcher::open() {
  if (fanotify_.valid()) return true;
  if (refused_) return false;
  fanotify_ = OwnedFd(fanotify_init(FAN_CLASS_NOTIF | FAN_REPORT_FID | FAN_CLOEXEC | FAN_NONBLOCK,
                                    O_RDONLY | O_CLOEXEC));
  inotify_ = OwnedFd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  if (!fanotify_.valid() || !inotify_.valid()) {
    // An older kernel, or a sandbox without fanotify: the scan alone will do.
    refused_ = true;
    fanotify_ = OwnedFd();
    inotify_ = OwnedFd();
    return false;
  }
  executions_ = std::make_unique<QSocketNotifier>(fanotify_.get(), QSocketNotifier::Read);
  connect(executions_.get(), &QSocketNotifier::activated, this, &ExecWatcher::readExecutions);
  folderChanges_ = std::make_unique<QSocketNotifier>(inotify_.get(), QSocketNotifier::Read);
  connect(folderChanges_.get(), &QSocketNotifier::activated, this, &ExecWatcher::readFolderChanges);
  return true;
}

bool ExecWatcher::mark(const std::string& path) {
  if (fanotify_mark(fanotify_.get(), FAN_MARK_ADD, FAN_OPEN_EXEC, AT_FDCWD, path.c_str()) != 0)
    return false;
  std::erase_if(fileByHandle_, [&](const auto& entry) { return entry.second == path; });
  std::string key = handleKey(path);
  if (!key.empty()) fileByHandle_[key] = path;
  return true;
}

std::string ExecWatcher::handleKey(const std::string& path) {
  struct statfs filesystem {};
  if (statfs(path.c_str(), &filesystem) != 0) return {};
  alignas(file_handle) unsigned char storage[sizeof(file_handle) + MAX_HANDLE_SZ];
  auto* handle = reinterpret_cast<file_handle*>(storage);
  handle->handle_bytes = MAX_HANDLE_SZ;
  int mountId = 0;
  // The form fanotify reports (Linux 6.5 on); older kernels report the plain one.
  if (name_to_handle_at(AT_FDCWD, path.c_str(), handle, &mountId, kHandleFid) != 0) {
    handle->handle_bytes = MAX_HANDLE_SZ;
    if (name_to_handle_at(AT_FDCWD, path.c_str(), handle, &mountId, 0) != 0) return {};
  }
  std::string key(reinterpret_cast<const char*>(&filesystem.f_fsid), sizeof filesystem.f_fsid);
  key.append(reinterpret_cast<const char*>(&handle->handle_type), sizeof handle->handle_type);
  key.append(reinterpret_cast<const char*>(handle->f_handle), handle->handle_bytes);
  return key;
}

bool ExecWatcher::watch(const std::vector<std::string>& paths) {
  std::set<std::string> files;
  for (const std::string& path : paths) {
    std::string file = resolvedPath(path);
    if (!file.empty()) files.insert(file);
  }
  files_.assign(files.begin(), files.end());
  if (files_.empty() && !fanotify_.valid()) return true;
  if (!open()) return false;

  fanotify_mark(fanotify_.get(), FAN_MARK_FLUSH, 0, AT_FDCWD, nullptr);
  fileByHandle_.clear();
  for (const auto& [watch, folder] : folders_) inotify_rm_watch(inotify_.get(), watch);
  folders_.clear();

  bool all = true;
  std::set<std::string> folders;
  for (const std::string& file : files_) {
    all = mark(file) && all;
    folders.insert(folderOf(file));
  }
  for (const std::string& folder : folders) {
    int watch = inotify_add_watch(inotify_.get(), folder.c_str(),
                                  IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ATTRIB);
    if (watch >= 0) folders_[watch] = folder;
  }
  return all;
}

int ExecWatcher::handOverExecutions() {
  if (!open()) return -1;
  executions_.reset();
  return fanotify_.get();
}

void ExecWatcher::readExecutions() {
  if (!fanotify_.valid()) return;
  char buffer[8192];
  std::vector<std::string> heard;
  for (;;) {
    const ssize_t got = ::read(fanotify_.get(), buffer, sizeof buffer);
    if (got <= 0) break;
    const auto length = static_cast<std::size_t>(got);
    std::size_t at = 0;
    while (at + sizeof(fanotify_event_metadata) <= length) {
      const auto event = copiedFrom<fanotify_event_metadata>(buffer + at);
      if (event.event_len < sizeof event || at + event.event_len > length) break;
      if (event.vers == FANOTIFY_METADATA_VERSION) {
        const std::string file = fileOfEvent(buffer + at + event.metadata_len,
                                             buffer + at + event.event_len, fileByHandle_);
        if (std::find(heard.begin(), heard.end(), file) == heard.end()) heard.push_back(file);
      }
      at += event.event_len;
    }
  }
  for (const std::string& file : heard) emit executed(file);
}

void ExecWatcher::readFolderChanges() {
  alignas(inotify_event) char buffer[4096];
  std::set<std::string> changed;
  for (;;) {
    ssize_t got = ::read(inotify_.get(), buffer, sizeof buffer);
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      auto* event = reinterpret_cast<inotify_event*>(buffer + at);
      auto folder = folders_.find(event->wd);
      if (folder != folders_.end() && event->len > 0) {
        changed.insert(folder->second + "/" + event->name);
      }
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  // A replaced file is a new inode; the mark on the old one went with it.
  for (const std::string& file : files_) {
    if (changed.contains(file)) mark(file);
  }
}

}  // namespace platform
