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

void Settings::setIncludeDate(bool include) {
  edit([include](SplitSettings& s) { s.includeDate = include; });
}

void Settings::setVersionCheck(bool check) {
  edit([check](SplitSettings& s) { s.versionCheck = check; });
}

}  // namespace cutter
