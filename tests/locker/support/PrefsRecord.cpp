#include "tests/locker/support/PrefsRecord.h"

#include "locker/app/App.h"
#include "locker/core/Crypto.h"
#include "locker/core/PrefsFile.h"

#include <gtest/gtest.h>

namespace lockertest {

std::optional<std::string> storedRecord() {
  locker::Crypto cipher = locker::prefsCipher();
  return locker::PrefsFile::read(locker::App::instance().prefsFilePath(), cipher);
}

locker::LockerSettings storedSettings() {
  return locker::LockerSettings::parseRecord(storedRecord().value_or(std::string()));
}

void storeRecord(const std::string& record) {
  locker::Crypto cipher = locker::prefsCipher();
  ASSERT_TRUE(locker::PrefsFile::write(locker::App::instance().prefsFilePath(), record, cipher));
}

void storeRecord(const locker::LockerSettings& settings) { storeRecord(settings.joinRecord()); }

}  // namespace lockertest
