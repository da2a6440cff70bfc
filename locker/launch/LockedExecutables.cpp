#include "locker/launch/LockedExecutables.h"

#include "locker/launch/NameMatch.h"
#include "platform/system/DesktopEntries.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <string_view>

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

}  // namespace

LockedExecutables lockedExecutables(const std::string& lockList) {
  LockedExecutables locked;
  std::vector<std::string>& paths = locked.paths;
  const auto entries = platform::DesktopEntries::shared().snapshot();
  std::string_view rest = lockList;
  while (!rest.empty()) {
    const std::size_t tab = rest.find('\t');
    const std::string name(rest.substr(0, tab));
    rest.remove_prefix(tab == std::string_view::npos ? rest.size() : tab + 1);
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
    }
    if (named) continue;
    const std::string program = programOnPath(name);
    if (program.empty()) locked.everyNameResolved = false;
    addPath(paths, program);
  }
  return locked;
}

}  // namespace locker
