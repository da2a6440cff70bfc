#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace locker {

// The locker's stored settings: 22 text fields joined by "<del>". Flags are
// written "1" and "0" and read true only for the number 1; numbers are decimal
// text; texts are kept as they are and may not hold the separator.
struct LockerPrefsRecord {
  static constexpr int kFieldCount = 22;
  static constexpr std::string_view kSeparator = "<del>";
  static constexpr std::int32_t kDefaultPort = 25;

  std::string prefpath;       // 1
  bool logstart = false;      // 2
  bool amb = false;           // 3
  std::int32_t hideset = 0;   // 4
  std::string blocklist;      // 5
  std::string ignorelist;     // 6
  std::string password;       // 7: the password's hash
  std::string prefcarry8;     // 8
  std::string prefcarry9;     // 9
  bool lockall = false;       // 10
  bool dolog = false;         // 11
  bool prefcarry12 = false;   // 12
  bool logsend = false;       // 13
  bool loglocks = false;      // 14
  bool logunlocks = false;    // 15
  bool logquit = false;       // 16
  std::string logsmtpserver;  // 17
  std::string logtoadd;       // 18
  std::int32_t logport = 0;   // 19: 0 reads back as 25
  bool logauth = false;       // 20
  std::string loguser;        // 21
  std::string logpass;        // 22

  // The record of a first start: no password, every option off, field 12 on,
  // port 25; the lists and field 8, 9 and 18 as given.
  static LockerPrefsRecord firstRun(std::string path);

  // Reads fields 1 to 22; missing fields read empty, false and 0 (port 25),
  // fields beyond the 22nd are ignored.
  static LockerPrefsRecord parse(std::string_view record);

  // The record text. Throws FieldTextError when a text field holds the
  // separator, which would shift every later field.
  std::string join() const;
};

}  // namespace locker
