#include "locker/appfinder/ApplicationFileName.h"

#include <filesystem>
#include <system_error>

namespace locker {

std::string applicationNameOfFile(const std::string& path,
                                  const platform::DesktopEntries::Snapshot& entries) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::canonical(path, error);
  if (error) resolved = path;
  const std::string resolvedPath = resolved.string();
  if (const platform::DesktopEntry* entry = entries.byFilename(resolvedPath)) return entry->name;
  if (resolved.extension() == ".desktop") {
    if (const platform::DesktopEntry* entry = entries.byId(resolved.filename().string())) {
      return entry->name;
    }
  }
  if (const platform::DesktopEntry* entry = entries.byExecutable(resolvedPath)) return entry->name;
  return resolved.filename().string();
}

}  // namespace locker
