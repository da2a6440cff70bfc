#pragma once

#include <string>
#include <vector>

namespace platform {

// Builds the value of a desktop entry's Exec key from an argument vector, quoted
// by the desktop-entry rules so that a launcher splits it back into exactly
// these arguments: an argument holding a reserved character (space, quotes,
// backslash, shell metacharacters) or nothing at all is put in double quotes
// with `"`, `` ` ``, `$` and `\` escaped; a literal `%` is doubled so that it
// is never read as a field code. The key file's own string escapes (`\\`,
// `\n`, ...) are the writer's business, applied on top of this.
std::string desktopExecLine(const std::vector<std::string>& argv);

}  // namespace platform
