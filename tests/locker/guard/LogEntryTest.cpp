#include "GuardFixture.h"

#include "locker/launch/LogEntry.h"

namespace guardtest {
namespace {

using locker::LogEntry;

class LogEntryTest : public GuardTest {};

TEST_F(LogEntryTest, RecordIsReturnThenFourTabSeparatedFields) {
  const platform::Date when = platform::Date::fromLocal(2024, 3, 9, 14, 5);
  const LogEntry entry{when, "xclock", "bash", "Launched"};
  EXPECT_EQ(entry.record(),
            "\r" + when.ShortDate() + " - " + when.ShortTime() + "\txclock\tbash\tLaunched");
  EXPECT_EQ(entry.alertLine(), entry.record().substr(1));
  // No launcher: two TABs follow each other.
  EXPECT_EQ(LogEntry({when, "xclock", "", "Blocked"}).alertLine(),
            when.ShortDate() + " - " + when.ShortTime() + "\txclock\t\tBlocked");
}

TEST_F(LogEntryTest, AppendsOnlyWhileLoggingIsOn) {
  const LogEntry first{platform::Date(), "One", "None", "Locked"};
  const LogEntry second{platform::Date(), "Two", "None", "Unlocked"};
  locker::appendLog(app, first);
  app.settings().edit([&](locker::LockerSettings& s) { s.logOn = false; });
  locker::appendLog(app, second);
  EXPECT_EQ(app.eventLog().text(), first.record());
  app.settings().edit([&](locker::LockerSettings& s) { s.logOn = true; });
  locker::appendLog(app, second);
  ASSERT_EQ(records().size(), 2u);
  EXPECT_EQ(records()[1].what, "Two");
}

// Names come from desktop entries and file names, which anyone may write: a
// name must never split into records or fields of its own choosing.
TEST_F(LogEntryTest, NamesCannotForgeRecordsOrFields) {
  const std::string forged = "Evil\r01/01/2024 - 10:00\tMail\tNone\tPassed\nX";
  locker::appendLog(app, {platform::Date(), forged, "sh\tNone", "Launched"});
  const std::vector<Record> found = records();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].what, "Evil 01/01/2024 - 10:00 Mail None Passed X");
  EXPECT_EQ(found[0].by, "sh None");
  EXPECT_EQ(found[0].action, "Launched");
}

}  // namespace
}  // namespace guardtest
