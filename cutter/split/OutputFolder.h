#pragma once

#include "platform/files/FolderItem.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace cutter {

// The settings that say where a split writes and how its parts are named.
struct OutputSettings {
  int fileMode = 0;
  std::string fileName;  // the custom prefix, file mode 2
  int folderMode = 0;
  std::string folderName;  // the custom name (mode 2) or the chosen folder's path (mode 3)
  bool withDate = false;
};

// Why a name typed in the settings cannot be used ("." or ".."): it must
// not step out of the folder it names. Empty when the names are fine.
QString refusedTypedName(const OutputSettings& settings);

// The folder a split writes into, or the message that says why there is none.
struct OutputFolder {
  platform::FolderItem folder;  // invalid when there is none
  bool made = false;            // created for this split, beside the source
  QString message;              // empty for no message
};

// Folder modes 1 and 2 create a new folder beside source under the first
// free number from nextFolderNumber on; mode 3 takes the chosen folder, which must
// still be there. nextFolderNumber moves on past the number used.
OutputFolder chooseOutputFolder(const OutputSettings& settings, const platform::FolderItem& source,
                                std::string_view sourceBaseName, std::int32_t& nextFolderNumber);

}  // namespace cutter
