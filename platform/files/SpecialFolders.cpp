#include "platform/files/SpecialFolders.h"

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace platform {
namespace {

// An absolute path from the environment, or empty.
std::string absoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  return value;
}

// Makes every missing folder of path with mode 0700, as XDG asks.
void makeFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    ::mkdir(path.substr(0, slash).c_str(), 0700);
    if (slash == std::string::npos) break;
  }
}

FolderItem standardFolder(QStandardPaths::StandardLocation location, const char* fallback) {
  const QString found = QStandardPaths::writableLocation(location);
  // Qt answers the home folder itself when user-dirs names none.
  if (!found.isEmpty() && found.toStdString() != homeDirectory()) {
    return FolderItem(found.toStdString());
  }
  return FolderItem(homeDirectory() + "/" + fallback);
}

// The run's temporary folder; removed when the process that made it ends.
class RunFolder {
 public:
  ~RunFolder() {
    if (path_.empty() || ::getpid() != owner_) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  FolderItem get() {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Made again when it went (a sweep of old temporary files may remove it
    // under a long run).
    struct stat info {};
    if (!path_.empty() && (::lstat(path_.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)))
      path_.clear();
    if (path_.empty()) create();
    return path_.empty() ? FolderItem() : FolderItem(path_);
  }

 private:
  void create() {
    path_ = makeRunFolder(TemporaryBase());
    owner_ = ::getpid();
  }

  std::mutex mutex_;
  std::string path_;
  pid_t owner_ = 0;
};

}  // namespace

std::string homeDirectory() {
  std::string home = absoluteFromEnvironment("HOME");
  if (!home.empty()) return home;
  const passwd* entry = ::getpwuid(::getuid());
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/";
}

FolderItem PreferencesFolder() {
  std::string path = absoluteFromEnvironment("XDG_CONFIG_HOME");
  if (path.empty()) path = homeDirectory() + "/.config";
  makeFolders(path);
  return FolderItem(path);
}

FolderItem StateFolder() {
  std::string path = absoluteFromEnvironment("XDG_STATE_HOME");
  if (path.empty()) path = homeDirectory() + "/.local/state";
  makeFolders(path);
  return FolderItem(path);
}

std::string TemporaryBase() {
  std::string base = absoluteFromEnvironment("TMPDIR");
  struct stat info {};
  if (base.empty() || ::stat(base.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) base = "/tmp";
  return base;
}

std::string RunFolderPrefix() {
  std::string name = QCoreApplication::instance() != nullptr
                         ? QCoreApplication::applicationName().toStdString()
                         : std::string();
  std::replace(name.begin(), name.end(), '/', '_');
  return name.empty() ? "talvenor" : name;
}

std::string makeRunFolder(const std::string& parent, std::string_view lead) {
  // The pid in the name tells a later run whose folder this was.
  std::string pattern = parent + "/" + std::string(lead) + RunFolderPrefix() + "-" +
                        std::to_string(::getpid()) + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

FolderItem TemporaryFolder() {
  static RunFolder folder;
  return folder.get();
}

FolderItem DesktopFolder() { return standardFolder(QStandardPaths::DesktopLocation, "Desktop"); }

FolderItem ApplicationSupportFolder() {
  std::string path = absoluteFromEnvironment("XDG_DATA_HOME");
  if (path.empty()) path = homeDirectory() + "/.local/share";
  return FolderItem(path);
}

}  // namespace platform
