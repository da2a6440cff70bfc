// The Log tab: the list that shows the event log, Clear, Save and "Enable log".
#include "locker/core/FileTypes.h"
#include "locker/launch/EventLog.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/tabs/LogTab.h"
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

#include <string_view>

namespace locker {
namespace {

// "Vorsel Log on <date> at <time>". The short date may hold "/", which no
// file name can: it becomes "-".
QString defaultLogName(const platform::Date& when) {
  QString name =
      QStringLiteral("Vorsel Log on %1 at %2")
          .arg(QString::fromStdString(when.ShortDate()), QString::fromStdString(when.ShortTime()));
  name.replace('/', '-');
  return name;
}

}  // namespace

void LogTab::logListTimer_Action() {
  const LockerProgram& app = LockerProgram::current();
  platform::ListBox& list = *logListBox;
  if (app.eventLog().empty()) {
    list.DeleteAllRows();
    shownLog_.clear();
    return;
  }
  // Unchanged: the selection and the scroll position stay as they are.
  if (app.eventLog() == shownLog_) return;
  list.DeleteAllRows();
  shownLog_ = app.eventLog();
  constexpr int kColumnCount = static_cast<int>(LogEntry::kColumns.size());
  for (std::string_view record : shownLog_.records()) {
    // Missing fields leave their cells empty; fields past the last column are not shown.
    const QStringList fields =
        QString::fromUtf8(record.data(), static_cast<qsizetype>(record.size())).split('\t');
    list.AddRow(fields.value(0));
    for (int column = 1; column < kColumnCount; ++column)
      list.SetCell(list.LastIndex(), column, fields.value(column));
  }
}

void LogTab::clearLogButton_Action() {
  logListBox->DeleteAllRows();
  LockerProgram::current().eventLog().clear();
}

void LogTab::enableLogBox_Action() {
  LockerProgram& app = LockerProgram::current();
  // The filling sets the mail group itself.
  if (app.settings().loading() || win_.filling()) return;
  const bool logOn = enableLogBox->Value();
  app.settings().edit([logOn](LockerSettings& s) { s.logOn = logOn; });
  if (logOn) {
    mailGroup->SetEnabled(true);
  } else {
    // No log, nothing to mail: notifications end with it.
    if (mailOnBox->Value()) {
      mailOnBox->SetValue(false);
      mailGroup->SetEnabled(false);
    }
  }
  app.settingsChanged();
}

// Failures are silent, as the user asked only for the file.
void LogTab::saveLogButton_Action() {
  platform::SaveAsDialog dialog;
  dialog.Filter = QString::fromLatin1(FileTypes::pText);
  dialog.SuggestedFileName = defaultLogName(platform::Date());
  const platform::FolderItem file = dialog.ShowModalWithin(win_);
  if (!file.IsValid()) return;
  const EventLog copy = LockerProgram::current().eventLog();
  platform::FolderItem target = file;
  platform::TextOutputStream out = target.CreateTextFile();
  if (!out) return;
  for (std::string_view record : copy.records()) out.WriteLine(record);
  out.Close();
}

}  // namespace locker
