#pragma once

#include "platform/files/FolderItem.h"

#include <string_view>

namespace cutter {

// Removes the temporary movie of part n of the split whose parts are named
// from prefix, when folder holds one; nothing else in folder is touched.
void removeTemporaryPartMovie(const platform::FolderItem& folder, std::string_view prefix, int n);

}  // namespace cutter
