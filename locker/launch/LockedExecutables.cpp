#include "locker/launch/LockedExecutables.h"

#include "locker/core/NameList.h"
#include "locker/launch/NameMatch.h"
#include "platform/system/DesktopEntries.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <functional>
#include <utility>

namespace locker {
namespace {

// One path a locked name stands behind; `trusted` unless only the user's own
// desktop entries say so.
struct Claim {
  std::string path;
  LockedExecutables::Locked application;
  bool trusted = true;
};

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

// The paths an entry's start is heard from, as the watch resolves them. An
// interpreter starts every script: only the script says which one runs.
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

// Every installed entry, those the user's own entries shadow included: an
// entry of the user's cannot take a program out from under its system name.
void forEachInstalledEntry(const platform::DesktopEntries::Snapshot& entries,
                           const std::function<void(const platform::DesktopEntry&)>& visit) {
  for (const platform::DesktopEntry& entry : entries.entries()) visit(entry);
  for (const platform::DesktopEntry& entry : entries.shadowed()) visit(entry);
}

// Each path to the one locked application it stands for. A path that another
// application runs too stands for none, as only its process can tell which it
// is; but what only the user's own entries say never shares a path that a
// system entry or the PATH gives a locked name.
void nameThePaths(LockedExecutables& locked, const platform::DesktopEntries::Snapshot& entries,
                  const std::vector<Claim>& claims) {
  std::map<std::string, bool> trustedClaim;
  for (const Claim& claim : claims) {
    locked.applicationByPath.emplace(claim.path, claim.application);
    trustedClaim[claim.path] = trustedClaim[claim.path] || claim.trusted;
  }
  auto share = [&](const std::string& path, const std::string& name, bool trusted) {
    auto found = locked.applicationByPath.find(path);
    if (found == locked.applicationByPath.end() || sameName(found->second.name, name)) return;
    if (trusted || !trustedClaim[path]) found->second.name.clear();
  };
  forEachInstalledEntry(entries, [&](const platform::DesktopEntry& entry) {
    for (const std::string& path : watchedPathsOf(entry)) share(path, entry.name, !entry.usersOwn);
  });
  for (const Claim& claim : claims) share(claim.path, claim.application.name, true);
  std::erase_if(locked.applicationByPath,
                [](const auto& entry) { return entry.second.name.empty(); });
}

}  // namespace

LockedExecutables lockedExecutables(const std::string& lockList) {
  LockedExecutables locked;
  std::vector<Claim> claims;
  const auto entries = platform::DesktopEntries::shared().snapshot();
  for (const std::string& name : namesOfList(lockList)) {
    if (name.empty() || name.find('/') != std::string::npos) continue;
    bool named = false;
    forEachInstalledEntry(*entries, [&](const platform::DesktopEntry& entry) {
      if (!sameName(entry.name, name)) return;
      named = true;
      for (const std::string& path : watchedPathsOf(entry)) {
        addPath(locked.paths, path);
        claims.push_back({path, {entry.name, entry.role}, !entry.usersOwn});
      }
    });
    if (named) continue;
    const std::string program = programOnPath(name);
    if (program.empty()) locked.everyNameResolved = false;
    addPath(locked.paths, program);
    if (!program.empty()) claims.push_back({program, {name, {}}, true});
  }
  nameThePaths(locked, *entries, claims);
  return locked;
}

}  // namespace locker
