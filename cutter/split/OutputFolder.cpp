#include "cutter/split/OutputFolder.h"

#include "cutter/naming/OutputNames.h"
#include "cutter/split/FolderAccess.h"
#include "cutter/split/MakeMessages.h"
#include "platform/core/Date.h"
#include "platform/files/SpecialFolders.h"

#include <cerrno>

namespace cutter {

QString refusedTypedName(const SplitSettings& settings) {
  for (const std::string* typed :
       {settings.fileNaming == FileNaming::CustomPrefix ? &settings.filePrefix : nullptr,
        settings.folderChoice == FolderChoice::CustomName ? &settings.folderName : nullptr}) {
    if (typed != nullptr && isDotName(*typed)) return nameRefusedMessage(*typed);
  }
  return {};
}

OutputFolder chooseOutputFolder(const SplitSettings& settings, const platform::FolderItem& source,
                                std::string_view sourceBaseName, std::int32_t& nextFolderNumber) {
  if (settings.folderChoice == FolderChoice::Selected) {
    const platform::FolderItem chosen = platform::GetFolderItem(settings.folderName);
    if (!chosen || !chosen.Directory()) return {{}, false, folderMissingMessage()};
    // Else every part would fail alike.
    if (!takesFiles(chosen)) return {{}, false, chosenFolderNotWritableMessage(chosen)};
    nextFolderNumber += 1;
    return {chosen, false, {}};
  }
  const platform::FolderItem parent = source.Parent();
  const platform::Date today;
  for (;; ++nextFolderNumber) {
    platform::FolderItem folder = parent.Child(
        SplitFolderName(static_cast<int>(settings.folderChoice), sourceBaseName,
                        settings.folderName, settings.includeDate, today, nextFolderNumber));
    if (folder.Exists()) continue;
    if (folder.CreateAsFolder()) {
      ++nextFolderNumber;
      return {folder, true, {}};
    }
    // Taken between the look and the creation: the next number.
    if (folder.LastErrorCode() != EEXIST) return {{}, false, folderNotCreatedMessage(folder)};
  }
}

}  // namespace cutter
