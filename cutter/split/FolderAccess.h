#pragma once

#include "platform/files/FolderItem.h"

namespace cutter {

// Whether the program may make files in folder. access() answers for the
// user the program runs as, and says EROFS for a read-only mount even to root.
bool takesFiles(const platform::FolderItem& folder);

// Whether the disk holding folder has no block, or no file, left for the
// user the program runs as.
bool onFullDisk(const platform::FolderItem& folder);

}  // namespace cutter
