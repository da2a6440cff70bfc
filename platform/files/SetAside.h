#pragma once

#include <string>

namespace platform {

// Where setAside put an entry: its new path, or the errno of the failure.
struct SetAsideResult {
  bool ok = false;
  int errorCode = 0;
  std::string path;
  explicit operator bool() const { return ok; }
};

// Renames the entry at path, whatever it is (a file, a folder, a FIFO, a
// device, a link, which is not followed), to an unused name in the same
// folder: "<name> (<label>)", else "<name> (<label> 2)" and so on. Nothing
// is replaced, opened or deleted.
SetAsideResult setAside(const std::string& path, const std::string& label);

}  // namespace platform
