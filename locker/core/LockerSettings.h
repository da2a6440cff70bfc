#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace locker {

// Every setting of the locker, as one value. All but the idle time-out are
// stored in the preferences record: 22 text fields joined by "<del>". Flags
// are written "1" and "0" and read true only for the number 1; numbers are
// decimal text; texts are kept as they are and may not hold the separator.
struct LockerSettings {
  static constexpr int kFieldCount = 22;
  static constexpr std::string_view kSeparator = "<del>";
  static constexpr std::int32_t kDefaultPort = 25;

  std::string prefsPath;          // 1: the file's path as last written
  bool startAtLogin = false;      // 2
  bool protectLocker = false;     // 3: "Protect Vorsel"
  std::int32_t hideAtLaunch = 0;  // 4: any number but 0 starts hidden; only 1 ticks the box
  std::string lockList;           // 5: name + TAB per row
  std::string ignoreList;         // 6: name + TAB per row
  // 7: empty while none is set, otherwise an Argon2id hash of the case-folded
  // password (never the password itself).
  std::string password;
  std::string carriedField8;   // 8, carried unchanged
  std::string carriedField9;   // 9, carried unchanged
  bool lockAll = false;        // 10: lock every application
  bool logOn = false;          // 11: the event log records
  bool carriedFlag12 = false;  // 12, carried as a flag
  bool mailOn = false;         // 13: "Notify when:"
  bool mailOnLock = false;     // 14: alert on each block
  bool mailOnUnlock = false;   // 15: alert on each unlock
  bool mailOnQuit = false;     // 16: mail the whole log at quit
  std::string smtpServer;      // 17
  std::string mailRecipients;  // 18: comma-separated
  std::int32_t smtpPort = 0;   // 19: 0 and numbers beyond a port read back as 25
  bool smtpLogin = false;      // 20: the server asks for a login
  std::string smtpUser;        // 21
  std::string smtpPassword;    // 22

  // Not stored: this run's idle time-out, "Disable Locks" and "Lock/Ignore by
  // launch".
  bool idleTimeoutOn = false;
  std::int32_t idleTimeoutMinutes = 0;
  bool locksDisabled = false;
  bool addingByLaunch = false;

  bool operator==(const LockerSettings&) const = default;

  // The settings of a first start: no password, every option off, field 12
  // on, port 25.
  static LockerSettings firstRun(std::string path);

  // Reads fields 1 to 22; missing fields read empty, false and 0 (port 25),
  // fields beyond the 22nd are ignored.
  static LockerSettings parseRecord(std::string_view record);

  // The record text. Throws FieldTextError when a text field holds the
  // separator, which would shift every later field.
  std::string joinRecord() const;

  // The same settings as they may be held: a port number that no port has is
  // the default port (0 stays, for no port given).
  LockerSettings checked() const;
};

}  // namespace locker
