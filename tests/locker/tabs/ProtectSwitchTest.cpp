#include "SettingsFixture.h"

#include "locker/tabs/ProtectTab.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ListBox.h"
#include "tests/locker/support/LoggedRecords.h"

namespace {

using settingstest::SettingsTest;

QStringList rowsOf(const platform::ListBox& list) {
  QStringList rows;
  for (int row = 0; row < list.ListCount(); ++row) rows << list.Cell(row, 0);
  return rows;
}

// The log's records without their time.
QStringList loggedWithoutTime(const locker::EventLog& log) {
  QStringList lines;
  for (const lockertest::LoggedRecord& record : lockertest::loggedRecords(log))
    lines << QString::fromStdString(record.withoutTime());
  return lines;
}

class ProtectSwitchTest : public SettingsTest {};

TEST_F(ProtectSwitchTest, TickingLocksTheProcessToolsAndUntickingFreesThem) {
  struct Case {
    std::string locked;       // the lock list before the tick
    QStringList afterTick;    // the list after it, sorted
    QStringList afterUntick;  // and after the untick
  };
  const Case cases[] = {
      {"", {"Activity Monitor", "Terminal"}, {}},
      {"Safari\tTerminal\t", {"Activity Monitor", "Safari", "Terminal"}, {"Safari"}},
      // Letter case does not make a second entry, and the untick takes it.
      {"terminal\tActivity Monitor\t", {"Activity Monitor", "terminal"}, {}},
      // A name that merely begins like one is another application.
      {"Terminal Helper\t",
       {"Activity Monitor", "Terminal", "Terminal Helper"},
       {"Terminal Helper"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locked);
    app.settings().edit([&](locker::LockerSettings& s) {
      s.lockList = c.locked;
      s.protectLocker = false;
    });
    locker::MainWin& win = mainWin();
    locker::ProtectTab& protect = win.tab<locker::ProtectTab>();
    locker::SettingsTab& settingsTab = win.tab<locker::SettingsTab>();
    settingsTab.protectBox->SetValue(true);
    EXPECT_EQ(rowsOf(*protect.lockListBox), c.afterTick);
    EXPECT_TRUE(app.settings().value().protectLocker);
    EXPECT_TRUE(lockertest::storedSettings().protectLocker);
    EXPECT_EQ(QString::fromStdString(lockertest::storedSettings().lockList),
              c.afterTick.join('\t') + '\t');

    settingsTab.protectBox->SetValue(false);
    EXPECT_EQ(rowsOf(*protect.lockListBox), c.afterUntick);
    EXPECT_FALSE(app.settings().value().protectLocker);
    EXPECT_FALSE(lockertest::storedSettings().protectLocker);
    EXPECT_EQ(app.settings().value().lockList, lockertest::storedSettings().lockList);
    win.Close();
    platform::testing::pumpEvents(0);
  }
}

TEST_F(ProtectSwitchTest, EachChangeLogsThreeRecordsOfOneMomentWhileLogging) {
  locker::SettingsTab& settingsTab = mainWin().tab<locker::SettingsTab>();
  settingsTab.protectBox->SetValue(true);
  settingsTab.protectBox->SetValue(false);
  EXPECT_TRUE(app.eventLog().empty());

  app.settings().edit([&](locker::LockerSettings& s) { s.logOn = true; });
  settingsTab.protectBox->SetValue(true);
  settingsTab.protectBox->SetValue(false);
  EXPECT_EQ(loggedWithoutTime(app.eventLog()),
            (QStringList{"Vorsel\tSettings\tProtect on", "Activity Monitor\tSettings\tLocked",
                         "Terminal\tSettings\tLocked", "Vorsel\tSettings\tProtect off",
                         "Activity Monitor\tSettings\tUnlocked", "Terminal\tSettings\tUnlocked"}));
  const std::vector<lockertest::LoggedRecord> records = lockertest::loggedRecords(app.eventLog());
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[0].when, records[2].when);
}

TEST_F(ProtectSwitchTest, FillingOrReadingTheSettingsChangesNoList) {
  app.settings().edit([&](locker::LockerSettings& s) {
    s.protectLocker = true;
    s.logOn = true;
    s.lockList = "Safari\t";
  });
  locker::MainWin& win = mainWin();  // filled: the box shows the setting
  locker::ProtectTab& protect = win.tab<locker::ProtectTab>();
  locker::SettingsTab& settingsTab = win.tab<locker::SettingsTab>();
  EXPECT_TRUE(settingsTab.protectBox->Value());
  EXPECT_EQ(rowsOf(*protect.lockListBox), QStringList{"Safari"});
  EXPECT_TRUE(app.eventLog().empty());

  app.settings().forgetUnsaved();
  app.settings().setLoading(true);
  settingsTab.protectBox->SetValue(false);
  app.settings().setLoading(false);
  EXPECT_TRUE(app.settings().unsaved()) << "only marked as changed";
  EXPECT_TRUE(app.settings().value().protectLocker);
  EXPECT_EQ(rowsOf(*protect.lockListBox), QStringList{"Safari"});
  EXPECT_TRUE(app.eventLog().empty());
}

}  // namespace
