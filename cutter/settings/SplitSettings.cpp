#include "cutter/settings/SplitSettings.h"

#include <algorithm>

namespace cutter {

double SplitSettings::validPartLength(double seconds) {
  // A damaged value must not hand the split a length it cannot cut by.
  if (!(seconds >= kShortestPartLength)) return kDefaultPartLength;  // NaN too
  return std::min<double>(seconds, kLongestPartLength);
}

FileNaming SplitSettings::fileNamingOf(std::int32_t mode) {
  return mode >= 1 && mode <= 3 ? static_cast<FileNaming>(mode) : FileNaming::SourceName;
}

FolderChoice SplitSettings::folderChoiceOf(std::int32_t mode) {
  return mode >= 1 && mode <= 3 ? static_cast<FolderChoice>(mode) : FolderChoice::BesideSource;
}

SplitMode SplitSettings::splitModeOf(std::int32_t mode) {
  return mode != 0 ? SplitMode::ByMarkers : SplitMode::ByTime;
}

SplitSettings SplitSettings::validated() const {
  SplitSettings valid = *this;
  valid.partLength = validPartLength(partLength);
  valid.fileNaming = fileNamingOf(static_cast<std::int32_t>(fileNaming));
  valid.folderChoice = folderChoiceOf(static_cast<std::int32_t>(folderChoice));
  valid.splitMode = splitModeOf(static_cast<std::int32_t>(splitMode));
  return valid;
}

}  // namespace cutter
