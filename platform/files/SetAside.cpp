#include "platform/files/SetAside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>

namespace platform {
namespace {

// Enough for any folder someone keeps; past it something else is wrong.
constexpr int kMaxTries = 100;

}  // namespace

SetAsideResult setAside(const std::string& path, const std::string& label) {
  for (int n = 1; n <= kMaxTries; ++n) {
    const std::string target =
        path + " (" + label + (n == 1 ? std::string() : " " + std::to_string(n)) + ")";
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
      return {true, 0, target};
    if (errno != EEXIST) return {false, errno, {}};
  }
  return {false, EEXIST, {}};
}

}  // namespace platform
