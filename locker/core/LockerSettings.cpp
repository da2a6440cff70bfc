#include "locker/core/LockerSettings.h"

#include "locker/core/FieldText.h"
#include "platform/core/Strings.h"

#include <array>

namespace locker {
namespace {

bool readFlag(const std::string& field) { return platform::Val(field) == 1.0; }

std::int32_t readNumber(const std::string& field) {
  return platform::ToInt32(platform::Val(field));
}

constexpr std::int32_t kHighestPort = 65535;

std::string flagText(bool flag) { return flag ? "1" : "0"; }

const std::string& checkedText(const std::string& text) {
  if (text.find(LockerSettings::kSeparator) != std::string::npos) throw FieldTextError();
  return text;
}

}  // namespace

LockerSettings LockerSettings::firstRun(std::string path) {
  LockerSettings record;
  record.prefsPath = std::move(path);
  record.carriedFlag12 = true;
  record.smtpPort = kDefaultPort;
  return record;
}

LockerSettings LockerSettings::parseRecord(std::string_view text) {
  std::array<std::string, kFieldCount> field;
  for (int n = 1; n <= kFieldCount; ++n) field[n - 1] = platform::NthField(text, kSeparator, n);

  LockerSettings record;
  record.prefsPath = field[0];
  record.startAtLogin = readFlag(field[1]);
  record.protectLocker = readFlag(field[2]);
  record.hideAtLaunch = readNumber(field[3]);
  record.lockList = field[4];
  record.ignoreList = field[5];
  record.password = field[6];
  record.carriedField8 = field[7];
  record.carriedField9 = field[8];
  record.lockAll = readFlag(field[9]);
  record.logOn = readFlag(field[10]);
  record.carriedFlag12 = readFlag(field[11]);
  record.mailOn = readFlag(field[12]);
  record.mailOnLock = readFlag(field[13]);
  record.mailOnUnlock = readFlag(field[14]);
  record.mailOnQuit = readFlag(field[15]);
  record.smtpServer = field[16];
  record.mailRecipients = field[17];
  record.smtpPort = readNumber(field[18]);
  if (record.smtpPort == 0) record.smtpPort = kDefaultPort;
  record.smtpLogin = readFlag(field[19]);
  record.smtpUser = field[20];
  record.smtpPassword = field[21];
  return record.checked();
}

LockerSettings LockerSettings::checked() const {
  LockerSettings valid = *this;
  if (smtpPort < 0 || smtpPort > kHighestPort) valid.smtpPort = kDefaultPort;
  return valid;
}

std::string LockerSettings::joinRecord() const {
  const std::array<std::string, kFieldCount> field = {checkedText(prefsPath),
                                                      flagText(startAtLogin),
                                                      flagText(protectLocker),
                                                      platform::Str(hideAtLaunch),
                                                      checkedText(lockList),
                                                      checkedText(ignoreList),
                                                      checkedText(password),
                                                      checkedText(carriedField8),
                                                      checkedText(carriedField9),
                                                      flagText(lockAll),
                                                      flagText(logOn),
                                                      flagText(carriedFlag12),
                                                      flagText(mailOn),
                                                      flagText(mailOnLock),
                                                      flagText(mailOnUnlock),
                                                      flagText(mailOnQuit),
                                                      checkedText(smtpServer),
                                                      checkedText(mailRecipients),
                                                      platform::Str(smtpPort),
                                                      flagText(smtpLogin),
                                                      checkedText(smtpUser),
                                                      checkedText(smtpPassword)};
  std::string record;
  for (int n = 0; n < kFieldCount; ++n) {
    if (n > 0) record += kSeparator;
    record += field[n];
  }
  return record;
}

}  // namespace locker
