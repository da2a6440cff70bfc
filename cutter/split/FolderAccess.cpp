#include "cutter/split/FolderAccess.h"

#include <unistd.h>

namespace cutter {

bool takesFiles(const platform::FolderItem& folder) {
  return ::access(folder.NativePath().c_str(), W_OK | X_OK) == 0;
}

}  // namespace cutter
