// The Log tab: the list that shows the event log, Clear, Save and "Enable log".
#include "locker/core/FileTypes.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/settings/SettingsTabs.h"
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
#include <string>
#include <string_view>
#include <vector>

namespace locker {
namespace {

constexpr int kLogColumns = 4;

// The log's records: the text after each carriage return, oldest first.
std::vector<std::string_view> records(std::string_view log) {
  std::vector<std::string_view> found;
  std::size_t start = log.find('\r');
  while (start != std::string_view::npos) {
    const std::size_t next = log.find('\r', start + 1);
    found.push_back(
        log.substr(start + 1, next == std::string_view::npos ? next : next - start - 1));
    start = next;
  }
  return found;
}

void logListTimer_Action(MainWin& win, std::string& lastlog) {
  const LockerProgram& app = LockerProgram::current();
  platform::ListBox& list = *win.LogList;
  if (app.log.empty()) {
    list.DeleteAllRows();
    lastlog.clear();
    return;
  }
  // Unchanged: the selection and the scroll position stay as they are.
  if (app.log == lastlog) return;
  list.DeleteAllRows();
  const std::string copy = app.log;
  for (std::string_view record : records(copy)) {
    // Missing fields leave their cells empty; fields past the fourth are not shown.
    const QStringList fields =
        QString::fromUtf8(record.data(), static_cast<qsizetype>(record.size())).split('\t');
    list.AddRow(fields.value(0));
    for (int column = 1; column < kLogColumns; ++column)
      list.SetCell(list.LastIndex(), column, fields.value(column));
  }
  lastlog = copy;
}

void PBClearLog_Action(MainWin& win) {
  win.LogList->DeleteAllRows();
  LockerProgram::current().log.clear();
}

void enableLogBox_Action(MainWin& win) {
  LockerProgram& app = LockerProgram::current();
  // The filling sets the mail group itself.
  if (app.readingSettings || app.fillingMainWindow) return;
  const bool logOn = win.enableLogBox->Value();
  app.settings().edit([logOn](LockerSettings& s) { s.logOn = logOn; });
  if (logOn) {
    win.SendGroup->SetEnabled(true);
  } else {
    // No log, nothing to mail: notifications end with it.
    if (win.sendlogbox->Value()) {
      win.sendlogbox->SetValue(false);
      win.SendGroup->SetEnabled(false);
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
void PBSaveLog_Action(MainWin& win) {
  platform::SaveAsDialog dialog;
  dialog.Filter = QString::fromLatin1(FileTypes::pText);
  dialog.SuggestedFileName = defaultLogName(platform::Date());
  const platform::FolderItem file = dialog.ShowModalWithin(win);
  if (!file.IsValid()) return;
  const std::string copy = LockerProgram::current().log;
  platform::FolderItem target = file;
  platform::TextOutputStream out = target.CreateTextFile();
  if (!out) return;
  for (std::string_view record : records(copy)) out.WriteLine(record);
  out.Close();
}

}  // namespace

void bindLogTab(MainWin& win) {
  // What the list shows, per window: a window built anew starts empty.
  auto lastlog = std::make_shared<std::string>();
  win.logListTimer.Action = [&win, lastlog] { logListTimer_Action(win, *lastlog); };
  win.PBClearLog->Action = [&win] { PBClearLog_Action(win); };
  win.enableLogBox->Action = [&win] { enableLogBox_Action(win); };
  win.PBSaveLog->Action = [&win] { PBSaveLog_Action(win); };
}

}  // namespace locker
