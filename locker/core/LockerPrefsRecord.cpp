#include "locker/core/LockerPrefsRecord.h"

#include "locker/core/FieldText.h"
#include "platform/core/Strings.h"

#include <array>

namespace locker {
namespace {

bool readFlag(const std::string& field) { return platform::Val(field) == 1.0; }

std::int32_t readNumber(const std::string& field) {
  return platform::ToInt32(platform::Val(field));
}

std::string flagText(bool flag) { return flag ? "1" : "0"; }

const std::string& checkedText(const std::string& text) {
  if (text.find(LockerPrefsRecord::kSeparator) != std::string::npos) throw FieldTextError();
  return text;
}

}  // namespace

LockerPrefsRecord LockerPrefsRecord::firstRun(std::string path) {
  LockerPrefsRecord record;
  record.prefpath = std::move(path);
  record.prefcarry12 = true;
  record.logport = kDefaultPort;
  return record;
}

LockerPrefsRecord LockerPrefsRecord::parse(std::string_view text) {
  std::array<std::string, kFieldCount> field;
  for (int n = 1; n <= kFieldCount; ++n) field[n - 1] = platform::NthField(text, kSeparator, n);

  LockerPrefsRecord record;
  record.prefpath = field[0];
  record.logstart = readFlag(field[1]);
  record.amb = readFlag(field[2]);
  record.hideset = readNumber(field[3]);
  record.blocklist = field[4];
  record.ignorelist = field[5];
  record.password = field[6];
  record.prefcarry8 = field[7];
  record.prefcarry9 = field[8];
  record.lockall = readFlag(field[9]);
  record.dolog = readFlag(field[10]);
  record.prefcarry12 = readFlag(field[11]);
  record.logsend = readFlag(field[12]);
  record.loglocks = readFlag(field[13]);
  record.logunlocks = readFlag(field[14]);
  record.logquit = readFlag(field[15]);
  record.logsmtpserver = field[16];
  record.logtoadd = field[17];
  record.logport = readNumber(field[18]);
  if (record.logport == 0) record.logport = kDefaultPort;
  record.logauth = readFlag(field[19]);
  record.loguser = field[20];
  record.logpass = field[21];
  return record;
}

std::string LockerPrefsRecord::join() const {
  const std::array<std::string, kFieldCount> field = {checkedText(prefpath),
                                                      flagText(logstart),
                                                      flagText(amb),
                                                      platform::Str(hideset),
                                                      checkedText(blocklist),
                                                      checkedText(ignorelist),
                                                      checkedText(password),
                                                      checkedText(prefcarry8),
                                                      checkedText(prefcarry9),
                                                      flagText(lockall),
                                                      flagText(dolog),
                                                      flagText(prefcarry12),
                                                      flagText(logsend),
                                                      flagText(loglocks),
                                                      flagText(logunlocks),
                                                      flagText(logquit),
                                                      checkedText(logsmtpserver),
                                                      checkedText(logtoadd),
                                                      platform::Str(logport),
                                                      flagText(logauth),
                                                      checkedText(loguser),
                                                      checkedText(logpass)};
  std::string record;
  for (int n = 0; n < kFieldCount; ++n) {
    if (n > 0) record += kSeparator;
    record += field[n];
  }
  return record;
}

}  // namespace locker
