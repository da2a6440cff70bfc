#pragma once

#include "locker/app/App.h"
#include "locker/core/LockerSettings.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/tabs/ProtectTab.h"
#include "platform/testing/EventPump.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ListBox.h"
#include "tests/locker/support/LockerTest.h"
#include "tests/locker/support/LoggedRecords.h"
#include "tests/locker/support/PrefsRecord.h"
#include "tests/locker/support/TestPassword.h"
#include "tests/locker/support/UserSteps.h"

#include <gtest/gtest.h>

#include <QRect>
#include <QStringList>
#include <QTest>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace liststest {

using lockertest::storedPassword;

// One event-log record without its time: What, By, Action.
struct Record {
  std::string what;
  std::string by;
  std::string action;
  bool operator==(const Record&) const = default;
};

inline void PrintTo(const Record& record, std::ostream* out) {
  *out << '{' << record.what << " | " << record.by << " | " << record.action << '}';
}

// A built main window over an application object at its start values, logging
// on, a password set (so no first-run window comes up) and a preferences file
// for the saves to replace. Dialogs from the test go to `dialogs`.
class ListsTest : public lockertest::LockerTest {
 protected:
  void SetUp() override {
    LockerTest::SetUp();
    app.settings().edit([&](locker::LockerSettings& s) { s.logOn = true; });
    lockertest::storeRecord(locker::LockerSettings::firstRun(app.prefsFilePath()));
    // The offscreen desktop has no tray: the window's notice of it is answered here.
    platform::testing::DialogResponderScope building;
    win();
    // The tab's buttons are pressed as the user reaches them.
    lockertest::openTabAsUser(win(), locker::MainWin::kProtectTab);
  }

  void TearDown() override {
    LockerTest::TearDown();
    std::remove(app.prefsFilePath().c_str());
    resetApp();
  }

  static locker::MainWin& win() { return locker::MainWin::instance(); }
  static locker::ProtectTab& protect() { return win().tab<locker::ProtectTab>(); }

  // What the preferences file holds now.
  static locker::LockerSettings stored() {
    const std::optional<std::string> text = lockertest::storedRecord();
    EXPECT_TRUE(text.has_value());
    return locker::LockerSettings::parseRecord(text.value_or(std::string()));
  }

  // The event log's records in order, each without its time.
  std::vector<Record> records() const {
    std::vector<Record> out;
    for (const lockertest::LoggedRecord& record : lockertest::loggedRecords(app.eventLog()))
      out.push_back({record.what, record.by, record.action});
    return out;
  }

  static QStringList rows(const platform::ListBox& list) {
    QStringList names;
    for (int row = 0; row < list.ListCount(); ++row) names << list.Cell(row, 0);
    return names;
  }

  // Clicks a row of a list as the user does.
  static void clickRow(platform::ListBox& list, int row) {
    const QRect cell = list.visualItemRect(list.topLevelItem(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  }

  static void fill(platform::ListBox& list, const QStringList& names) {
    list.DeleteAllRows();
    for (const QString& name : names) list.AddRow(name);
  }

  // The "Protect Vorsel" setting, without the Settings tab's handler and the
  // list changes it makes.
  void setProtect(bool ticked) {
    app.settings().edit([ticked](locker::LockerSettings& s) { s.protectLocker = ticked; });
  }
};

}  // namespace liststest
