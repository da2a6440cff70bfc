#include "SettingsFixture.h"
#include "locker/tabs/LogTab.h"
#include "platform/testing/UserClick.h"
#include "tests/locker/support/UserSteps.h"
#include "tests/support/CellTip.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PushButton.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

using settingstest::SettingsTest;

const std::string kThreeRecords =
    "\r1/2/25 - 9:00 AM\tXTerm\tbash\tLaunched"
    "\r1/2/25 - 9:01 AM\tXTerm\tbash\tBlocked"
    "\r1/2/25 - 9:02 AM\tXTerm\tbash\tPassed";

QStringList rowOf(const platform::ListBox& list, int row) {
  QStringList cells;
  for (int column = 0; column < list.ColumnCount(); ++column) cells << list.Cell(row, column);
  return cells;
}

class LogTabTest : public SettingsTest {};

TEST_F(LogTabTest, TheListFollowsTheLog) {
  locker::LogTab& logTab = mainWin().tab<locker::LogTab>();
  app.eventLog() = locker::EventLog(kThreeRecords);
  logTab.logListTimer.fireNow();
  ASSERT_EQ(logTab.logListBox->ListCount(), 3);
  EXPECT_EQ(rowOf(*logTab.logListBox, 0),
            (QStringList{"1/2/25 - 9:00 AM", "XTerm", "bash", "Launched"}));
  EXPECT_EQ(rowOf(*logTab.logListBox, 2),
            (QStringList{"1/2/25 - 9:02 AM", "XTerm", "bash", "Passed"}));

  // Unchanged, the list keeps the user's selection.
  logTab.logListBox->SetListIndex(1);
  logTab.logListTimer.fireNow();
  EXPECT_EQ(logTab.logListBox->ListIndex(), 1);

  // Short and long records: missing cells stay empty, extra fields are not shown.
  app.eventLog() = locker::EventLog(kThreeRecords + "\rwhen\tonly what\rw\ta\tb\tc\td");
  logTab.logListTimer.fireNow();
  ASSERT_EQ(logTab.logListBox->ListCount(), 5);
  EXPECT_EQ(rowOf(*logTab.logListBox, 3), (QStringList{"when", "only what", "", ""}));
  EXPECT_EQ(rowOf(*logTab.logListBox, 4), (QStringList{"w", "a", "b", "c"}));

  app.eventLog().clear();
  logTab.logListTimer.fireNow();
  EXPECT_EQ(logTab.logListBox->ListCount(), 0);
}

// A record too long for its column (a mail failure's reason) can still be
// read whole: resting the pointer on it shows all of it. One that fits shows
// no tip.
TEST_F(LogTabTest, ACutRecordShowsWholeInItsTip) {
  locker::LogTab& logTab = mainWin().tab<locker::LogTab>();
  const QString reason =
      "Not sent: Couldn't connect to server (Failed to connect to 127.0.0.1 port 2525)";
  app.eventLog() =
      locker::EventLog("\r1/2/25 - 9:00 AM\tLog mail\t127.0.0.1\t" + reason.toStdString());
  logTab.logListTimer.fireNow();
  ASSERT_EQ(logTab.logListBox->ListCount(), 1);
  EXPECT_EQ(test_support::cellTip(*logTab.logListBox, 0, 2), "");
  EXPECT_EQ(test_support::cellTip(*logTab.logListBox, 0, 3), reason);
}

TEST_F(LogTabTest, ClearEmptiesTheListAndTheLog) {
  locker::MainWin& win = mainWin();
  locker::LogTab& logTab = win.tab<locker::LogTab>();
  lockertest::openTabAsUser(win, locker::MainWin::kLogTab);
  app.eventLog() = locker::EventLog(kThreeRecords);
  logTab.logListTimer.fireNow();
  platform::testing::clickLikeUser(*logTab.clearLogButton);
  EXPECT_EQ(logTab.logListBox->ListCount(), 0);
  EXPECT_TRUE(app.eventLog().empty());
  EXPECT_TRUE(dialogs.requests().empty());

  app.eventLog() = locker::EventLog("\r1/2/25 - 9:05 AM\tMail\tFinder\tLaunched");
  logTab.logListTimer.fireNow();
  EXPECT_EQ(logTab.logListBox->ListCount(), 1);
}

TEST_F(LogTabTest, EnableLogSwitchesLoggingAndTheMailGroup) {
  locker::LogTab& logTab = mainWin().tab<locker::LogTab>();
  logTab.enableLogBox->SetValue(true);
  EXPECT_TRUE(app.settings().value().logOn);
  EXPECT_TRUE(logTab.mailGroup->Enabled());
  EXPECT_TRUE(lockertest::storedSettings().logOn);

  // Without notifications the group keeps its state...
  app.eventLog() = locker::EventLog(kThreeRecords);
  logTab.enableLogBox->SetValue(false);
  EXPECT_FALSE(app.settings().value().logOn);
  EXPECT_TRUE(logTab.mailGroup->Enabled());
  EXPECT_FALSE(lockertest::storedSettings().logOn);
  EXPECT_EQ(app.eventLog().text(), kThreeRecords) << "the log itself stays";

  // ...with them, notifications end and the group goes grey.
  logTab.enableLogBox->SetValue(true);
  logTab.mailOnBox->SetValue(true);
  logTab.enableLogBox->SetValue(false);
  EXPECT_FALSE(logTab.mailOnBox->Value());
  EXPECT_FALSE(app.settings().value().mailOn);
  EXPECT_FALSE(logTab.mailGroup->Enabled());
  EXPECT_FALSE(lockertest::storedSettings().mailOn);
}

TEST_F(LogTabTest, EnableLogDoesNothingWhileTheSettingsAreRead) {
  locker::LogTab& logTab = mainWin().tab<locker::LogTab>();
  app.settings().forgetUnsaved();
  app.settings().setLoading(true);
  logTab.enableLogBox->SetValue(true);
  app.settings().setLoading(false);
  EXPECT_FALSE(app.settings().value().logOn);
  EXPECT_FALSE(app.settings().unsaved());
  EXPECT_FALSE(lockertest::storedSettings().logOn);
}

TEST_F(LogTabTest, SaveWritesOneLinePerRecordWhereTheDialogSays) {
  locker::MainWin& win = mainWin();
  locker::LogTab& logTab = win.tab<locker::LogTab>();
  lockertest::openTabAsUser(win, locker::MainWin::kLogTab);
  app.eventLog() = locker::EventLog(kThreeRecords);
  const QString path = QDir::home().filePath("saved log.txt");
  dialogs.answerPath(path);
  platform::testing::clickLikeUser(*logTab.saveLogButton);

  ASSERT_EQ(dialogs.requests().size(), 1u);
  const platform::DialogRequest& save = dialogs.requests()[0];
  EXPECT_EQ(save.kind, platform::DialogKind::SaveFile);
  EXPECT_EQ(save.fileTypes, "text");
  EXPECT_TRUE(
      QRegularExpression("^Vorsel Log on [^/]+ at [^/]+$").match(save.suggestedFileName).hasMatch())
      << save.suggestedFileName.toStdString();
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll().toStdString(),
            "1/2/25 - 9:00 AM\tXTerm\tbash\tLaunched\n"
            "1/2/25 - 9:01 AM\tXTerm\tbash\tBlocked\n"
            "1/2/25 - 9:02 AM\tXTerm\tbash\tPassed\n");
}

TEST_F(LogTabTest, ACancelledSaveWritesNothing) {
  locker::MainWin& win = mainWin();
  locker::LogTab& logTab = win.tab<locker::LogTab>();
  lockertest::openTabAsUser(win, locker::MainWin::kLogTab);
  app.eventLog() = locker::EventLog(kThreeRecords);
  const QStringList before = QDir::home().entryList(QDir::Files);
  dialogs.answerCancel();
  platform::testing::clickLikeUser(*logTab.saveLogButton);
  EXPECT_EQ(dialogs.requests().size(), 1u);
  EXPECT_EQ(QDir::home().entryList(QDir::Files), before);
}

}  // namespace
