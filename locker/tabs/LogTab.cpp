// The Log tab: the list that shows the event log, Clear, Save and "Enable log".
#include "locker/core/FileTypes.h"
#include "locker/launch/EventLog.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/tabs/SettingsTabs.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/core/Date.h"
#include "platform/files/FolderItem.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PushButton.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string_view>

namespace locker {
namespace {

void logListTimer_Action(MainWin& win, EventLog& shown) {
  const LockerProgram& app = LockerProgram::current();
  platform::ListBox& list = *win.logListBox;
  if (app.eventLog().empty()) {
    list.DeleteAllRows();
    shown.clear();
    return;
  }
  // Unchanged: the selection and the scroll position stay as they are.
  if (app.eventLog() == shown) return;
  list.DeleteAllRows();
  shown = app.eventLog();
  constexpr int kColumnCount = static_cast<int>(LogEntry::kColumns.size());
  for (std::string_view record : shown.records()) {
    // Missing fields leave their cells empty; fields past the last column are not shown.
    const QStringList fields =
        QString::fromUtf8(record.data(), static_cast<qsizetype>(record.size())).split('\t');
    list.AddRow(fields.value(0));
    for (int column = 1; column < kColumnCount; ++column)
      list.SetCell(list.LastIndex(), column, fields.value(column));
  }
}

void clearLogButton_Action(MainWin& win) {
  win.logListBox->DeleteAllRows();
  LockerProgram::current().eventLog().clear();
}

void enableLogBox_Action(MainWin& win) {
  LockerProgram& app = LockerProgram::current();
  // The filling sets the mail group itself.
  if (app.readingSettings || app.fillingMainWindow) return;
  const bool logOn = win.enableLogBox->Value();
  app.settings().edit([logOn](LockerSettings& s) { s.logOn = logOn; });
  if (logOn) {
    win.mailGroup->SetEnabled(true);
  } else {
    // No log, nothing to mail: notifications end with it.
    if (win.mailOnBox->Value()) {
      win.mailOnBox->SetValue(false);
      win.mailGroup->SetEnabled(false);
    }
  }
  app.settingsChanged();
}

// "Vorsel Log on <date> at <time>". The short date may hold "/", which no
// file name can: it becomes "-".
QString defaultLogName(const platform::Date& when) {
  QString name =
      QStringLiteral("Vorsel Log on %1 at %2")
          .arg(QString::fromStdString(when.ShortDate()), QString::fromStdString(when.ShortTime()));
  name.replace('/', '-');
  return name;
}

// Failures are silent, as the user asked only for the file.
void saveLogButton_Action(MainWin& win) {
  platform::SaveAsDialog dialog;
  dialog.Filter = QString::fromLatin1(FileTypes::pText);
  dialog.SuggestedFileName = defaultLogName(platform::Date());
  const platform::FolderItem file = dialog.ShowModalWithin(win);
  if (!file.IsValid()) return;
  const EventLog copy = LockerProgram::current().eventLog();
  platform::FolderItem target = file;
  platform::TextOutputStream out = target.CreateTextFile();
  if (!out) return;
  for (std::string_view record : copy.records()) out.WriteLine(record);
  out.Close();
}

}  // namespace

void bindLogTab(MainWin& win) {
  // What the list shows, per window: a window built anew starts empty.
  auto shown = std::make_shared<EventLog>();
  win.logListTimer.Action = [&win, shown] { logListTimer_Action(win, *shown); };
  win.clearLogButton->Action = [&win] { clearLogButton_Action(win); };
  win.enableLogBox->Action = [&win] { enableLogBox_Action(win); };
  win.saveLogButton->Action = [&win] { saveLogButton_Action(win); };
}

}  // namespace locker
