#pragma once

#include "cutter/settings/SplitSettings.h"
#include "platform/files/FolderItem.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace cutter {

// Why a name typed in the settings cannot be used ("." or ".."): it must
// not step out of the folder it names. Empty when the names are fine.
QString refusedTypedName(const SplitSettings& settings);

// The folder a split writes into, or the message that says why there is none.
struct OutputFolder {
  platform::FolderItem folder;  // invalid when there is none
  bool made = false;            // created for this split, beside the source
  QString message;              // empty for no message
};

// New folders (beside the source, or with the custom name) are created a new folder beside source
// under the first free number from nextFolderNumber on; mode 3 takes the chosen folder, which must
// still be there and take files. nextFolderNumber moves on past the number used.
OutputFolder chooseOutputFolder(const SplitSettings& settings, const platform::FolderItem& source,
                                std::string_view sourceBaseName, std::int32_t& nextFolderNumber);

}  // namespace cutter
