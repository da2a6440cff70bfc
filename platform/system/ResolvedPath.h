#pragma once

#include <string>

namespace platform {

// `path` made absolute with every symbolic link, "." and ".." resolved; empty
// when it leads to no file.
std::string resolvedPath(const std::string& path);

}  // namespace platform
