// The locker's record reader: any file deciphers and parses without a crash.
#include "FuzzFile.h"
#include "locker/core/LockerSettings.h"
#include "locker/core/PrefsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  locker::Crypto cipher = locker::prefsCipher();
  const auto record = locker::PrefsFile::read(fuzz::writeInput("Vorsel Prefs", data, size), cipher);
  if (record) locker::LockerSettings::parseRecord(*record);
  return 0;
}
