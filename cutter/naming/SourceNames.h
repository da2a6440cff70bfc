#pragma once

#include "platform/files/FolderItem.h"

#include <string>
#include <string_view>

namespace cutter {

// The name of the program's file type that a file matches (the first one
// registered whose extension it carries); empty when none does.
std::string fileTypeName(const platform::FolderItem& file);

// The source's name less its extension, as the split names its output: the
// AIFF, WAV and SD2 types lose only their own extensions, any other type the
// last four characters of a name holding a point; the whole name when that
// would leave nothing.
std::string parsedNameFor(std::string_view displayName, std::string_view typeName);

}  // namespace cutter
