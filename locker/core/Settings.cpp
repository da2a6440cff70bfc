#include "locker/core/Settings.h"

namespace locker {

void Settings::set(const LockerSettings& settings) {
  const LockerSettings valid = settings.checked();
  if (valid == value_) return;
  value_ = valid;
  emit changed();
}

void Settings::edit(const std::function<void(LockerSettings&)>& change) {
  LockerSettings next = value_;
  change(next);
  set(next);
}

void Settings::load(std::string_view record) {
  LockerSettings read = LockerSettings::parseRecord(record);
  read.idleTimeoutOn = value_.idleTimeoutOn;
  read.idleTimeoutMinutes = value_.idleTimeoutMinutes;
  read.locksDisabled = value_.locksDisabled;
  read.addingByLaunch = value_.addingByLaunch;
  set(read);
}

void Settings::markSaved() {
  unsaved_ = false;
  emit saved();
}

}  // namespace locker
