#include "cutter/split/OutputFolder.h"

#include "cutter/naming/OutputNames.h"
#include "cutter/split/MakeMessages.h"
#include "platform/core/Date.h"
#include "platform/files/SpecialFolders.h"

#include <cerrno>

namespace cutter {

QString refusedTypedName(const OutputSettings& settings) {
  for (const std::string* typed : {settings.fileMode == 2 ? &settings.fileName : nullptr,
                                   settings.folderMode == 2 ? &settings.folderName : nullptr}) {
    if (typed != nullptr && isDotName(*typed)) return nameRefusedMessage(*typed);
  }
  return {};
}

OutputFolder chooseOutputFolder(const OutputSettings& settings, const platform::FolderItem& source,
                                std::string_view sourceBaseName, std::int32_t& nextFolderNumber) {
  if (settings.folderMode == 3) {
    const platform::FolderItem chosen = platform::GetFolderItem(settings.folderName);
    if (!chosen || !chosen.Directory()) return {{}, false, folderMissingMessage()};
    nextFolderNumber += 1;
    return {chosen, false, {}};
  }
  if (settings.folderMode != 1 && settings.folderMode != 2) return {};
  const platform::FolderItem parent = source.Parent();
  const platform::Date today;
  for (;; ++nextFolderNumber) {
    platform::FolderItem folder =
        parent.Child(SplitFolderName(settings.folderMode, sourceBaseName, settings.folderName,
                                     settings.withDate, today, nextFolderNumber));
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
