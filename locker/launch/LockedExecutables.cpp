#include "locker/launch/LockedExecutables.h"

#include "locker/core/NameList.h"
#include "locker/launch/NameMatch.h"
#include "platform/system/DesktopEntries.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

namespace locker {
namespace {

void addPath(std::vector<std::string>& paths, const std::string& path) {
  if (path.empty() || std::find(paths.begin(), paths.end(), path) != paths.end()) return;
  paths.push_back(path);
}

// A program on the PATH named like the application, as typed or in lower case.
std::string programOnPath(const std::string& name) {
  for (const QString& candidate :
       {QString::fromStdString(name), QString::fromStdString(name).toLower()}) {
    const QString found = QStandardPaths::findExecutable(candidate);
    if (!found.isEmpty()) return QFileInfo(found).canonicalFilePath().toStdString();
  }
  return {};
}

// The paths an entry's start is heard from, as the watch resolves them.
std::vector<std::string> watchedPathsOf(const platform::DesktopEntry& entry) {
  std::vector<std::string> paths;
  for (const std::string& path :
       {entry.tryExec, entry.script.empty() && !platform::isScriptInterpreter(entry.commandName)
                           ? entry.executable
                           : entry.script}) {
    if (path.empty()) continue;
    const QString canonical = QFileInfo(QString::fromStdString(path)).canonicalFilePath();
    if (!canonical.isEmpty()) addPath(paths, canonical.toStdString());
  }
  return paths;
}

// Each path to the one locked application it stands for; a path that another
// entry runs too stands for none, as only its process can tell which it is.
void nameThePaths(LockedExecutables& locked, const platform::DesktopEntries::Snapshot& entries,
                  const std::vector<std::pair<std::string, LockedExecutables::Locked>>& byPath) {
  for (const auto& [path, application] : byPath)
    locked.applicationByPath.emplace(path, application);
  for (const platform::DesktopEntry& entry : entries.entries()) {
    for (const std::string& path : watchedPathsOf(entry)) {
      auto found = locked.applicationByPath.find(path);
      if (found != locked.applicationByPath.end() && !sameName(found->second.name, entry.name))
        found->second.name.clear();
    }
  }
  for (const auto& [path, application] : byPath) {
    auto found = locked.applicationByPath.find(path);
    if (found != locked.applicationByPath.end() && !sameName(found->second.name, application.name))
      found->second.name.clear();
  }
  std::erase_if(locked.applicationByPath,
                [](const auto& entry) { return entry.second.name.empty(); });
}

}  // namespace

LockedExecutables lockedExecutables(const std::string& lockList) {
  LockedExecutables locked;
  std::vector<std::string>& paths = locked.paths;
  std::vector<std::pair<std::string, LockedExecutables::Locked>> byPath;
  const auto entries = platform::DesktopEntries::shared().snapshot();
  for (const std::string& name : namesOfList(lockList)) {
    if (name.empty() || name.find('/') != std::string::npos) continue;
    bool named = false;
    for (const platform::DesktopEntry& entry : entries->entries()) {
      if (!sameName(entry.name, name)) continue;
      named = true;
      addPath(paths, entry.tryExec);
      // An interpreter starts every script: only the script says which one runs.
      addPath(paths, entry.script.empty() && !platform::isScriptInterpreter(entry.commandName)
                         ? entry.executable
                         : entry.script);
      for (const std::string& path : watchedPathsOf(entry))
        byPath.emplace_back(path, LockedExecutables::Locked{entry.name, entry.role});
    }
    if (named) continue;
    const std::string program = programOnPath(name);
    if (program.empty()) locked.everyNameResolved = false;
    addPath(paths, program);
    if (!program.empty()) byPath.emplace_back(program, LockedExecutables::Locked{name, {}});
  }
  nameThePaths(locked, *entries, byPath);
  return locked;
}

}  // namespace locker
