#include "tests/locker/support/LoggedRecords.h"

#include "locker/launch/LogEntry.h"
#include "platform/core/Strings.h"

#include <gtest/gtest.h>

namespace lockertest {

std::vector<LoggedRecord> loggedRecords(const locker::EventLog& log) {
  EXPECT_TRUE(log.empty() || log.text().front() == '\r') << "text before the first record";
  std::vector<LoggedRecord> found;
  for (std::string_view record : log.records()) {
    EXPECT_EQ(static_cast<std::size_t>(platform::CountFields(record, "\t")),
              locker::LogEntry::kColumns.size())
        << "record: " << record;
    auto field = [record](int n) { return platform::NthField(record, "\t", n); };
    found.push_back({field(1), field(2), field(3), field(4)});
  }
  return found;
}

}  // namespace lockertest
