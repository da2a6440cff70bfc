#pragma once

#include "platform/core/Date.h"

#include <array>
#include <string>
#include <string_view>

namespace locker {

// One record of the event log: a carriage return, then When (short date,
// " - ", short time), What, By and Action separated by TABs. What and By come
// from outside (process and desktop-entry names), so a carriage return, line
// feed, TAB or other control character in them is written as a space: a name
// can never forge a record of its own.
struct LogEntry {
  // A column of the Log tab's list: its heading and its width as the list
  // takes it (pixels, or "*" for the rest).
  struct Column {
    std::string_view heading;
    std::string_view width;
  };
  // The fields in the order a record holds them; When holds the date and the time.
  static constexpr std::array<Column, 4> kColumns = {
      {{"When", "135"}, {"What", "80"}, {"By", "65"}, {"Action", "*"}}};

  platform::Date when;
  std::string what;    // the application or setting concerned
  std::string by;      // the launching application, or "None", "Settings", "Browse", "List"
  std::string action;  // "Launched", "Quit", "Killed", "Blocked", "Passed", "Cancelled", ...

  // The record as it is appended to the event log.
  std::string record() const;
  // The record without its leading carriage return, as an alert mails it.
  std::string alertLine() const;
};

}  // namespace locker
