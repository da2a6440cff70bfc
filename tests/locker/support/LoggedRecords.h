#pragma once

#include "locker/launch/EventLog.h"

#include <string>
#include <vector>

namespace lockertest {

// One record of the event log, read back into its fields.
struct LoggedRecord {
  std::string when, what, by, action;

  // What, By and Action as the record holds them, TAB-separated.
  std::string withoutTime() const { return what + '\t' + by + '\t' + action; }
};

// The log's records, oldest first. Text before the first record, or a record
// without one field per column of the Log tab, fails the calling test.
std::vector<LoggedRecord> loggedRecords(const locker::EventLog& log);

}  // namespace lockertest
