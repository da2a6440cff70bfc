#pragma once

#include <string>
#include <vector>

namespace platform {

// Start at login through XDG autostart: a desktop entry named after the
// program in $XDG_CONFIG_HOME/autostart, which every XDG desktop session runs
// when the user logs in. The entry's file name is the program's name in lower
// case (`Vorsel` -> vorsel.desktop), letters, digits, '-' and '_' kept and any
// other character turned into '-'; a name left with none of those is refused
// with std::invalid_argument.
namespace LoginItems {

// The path of the program's autostart entry, whether it exists or not.
std::string autostartEntryPath(const std::string& appName);

// True when the program's entry exists and is not switched off (Hidden=true or
// X-GNOME-Autostart-enabled=false).
bool isLoginItem(const std::string& appName);

// Writes the entry (replacing any earlier one, atomically) so that the session
// starts `executablePath` with `args`. False when it could not be written or
// a path or argument is not valid UTF-8, which a desktop entry cannot hold.
bool addLoginItem(const std::string& appName, const std::string& executablePath,
                  const std::vector<std::string>& args);

// Deletes the entry. True when no entry of that name is left (also when there
// was none); false when it could not be deleted.
bool removeLoginItem(const std::string& appName);

}  // namespace LoginItems
}  // namespace platform
