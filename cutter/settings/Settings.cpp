#include "cutter/settings/Settings.h"

namespace cutter {

void Settings::set(const SplitSettings& settings) {
  const SplitSettings valid = settings.validated();
  if (valid == value_) return;
  value_ = valid;
  emit changed();
}

void Settings::edit(const std::function<void(SplitSettings&)>& change) {
  SplitSettings next = value_;
  change(next);
  set(next);
}

void Settings::setPartLength(double seconds) {
  edit([seconds](SplitSettings& s) { s.partLength = seconds; });
}

void Settings::setSplitMode(SplitMode mode) {
  edit([mode](SplitSettings& s) { s.splitMode = mode; });
}

void Settings::setFileNaming(FileNaming naming) {
  edit([naming](SplitSettings& s) { s.fileNaming = naming; });
}

void Settings::setFilePrefix(const std::string& prefix) {
  edit([&prefix](SplitSettings& s) { s.filePrefix = prefix; });
}

void Settings::setFolderChoice(FolderChoice choice) {
  edit([choice](SplitSettings& s) { s.folderChoice = choice; });
}

void Settings::setFolderName(const std::string& name) {
  edit([&name](SplitSettings& s) { s.folderName = name; });
}

void Settings::setIncludeDate(bool include) {
  edit([include](SplitSettings& s) { s.includeDate = include; });
}

void Settings::setVersionCheck(bool check) {
  edit([check](SplitSettings& s) { s.versionCheck = check; });
}

}  // namespace cutter
