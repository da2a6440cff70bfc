// The finder's search: every installed application, listed one per step.
#include "locker/lists/ApplicationFinder.h"
#include "locker/mainwindow/ListNames.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/EditField.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/PushButton.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace locker {
namespace {

int asInt(std::size_t count) { return static_cast<int>(count); }

// While "Protect Vorsel" is ticked the system monitor and the terminals keep
// the lock state they have: their rows get no check box.
bool protectedRow(const platform::DesktopEntry& file, const MainWin& main) {
  return LockerProgram::current().settings().value().protectLocker &&
         (isProtectedName(QString::fromStdString(file.name)) ||
          isProtectedName(QString::fromStdString(file.role)));
}

QString volumeName(const QString& path) {
  const QStorageInfo volume(path);
  return volume.isValid() ? volume.displayName() : QString();
}

}  // namespace

void ApplicationFinder::searchTimer_Run() {
  installed_ = platform::DesktopEntries::shared().snapshot();
  results_.clear();
  for (const platform::DesktopEntry& entry : installed_->entries()) {
    // Helpers hidden from the desktop's menus are no applications to pick.
    if (entry.shown) results_.push_back(&entry);
  }
  nextResult_ = 0;
  busyWheel->SetVisible(true);
  PBSelectAll->SetEnabled(false);
  // A maximum of 0 would show a busy bar that never ends.
  if (!results_.empty()) searchProgress->SetMaximum(asInt(results_.size()));
  searchTimer.SetMode(platform::Timer::kModeMultiple);
}

void ApplicationFinder::searchTimer_Step() {
  if (nextResult_ >= results_.size()) {
    endSearch();
    return;
  }
  const std::size_t index = nextResult_++;
  const platform::DesktopEntry& file = *results_[index];
  if (file.filename.empty()) return;
  const QString name = QString::fromStdString(file.name);
  // The locker itself is never listed, nor a name that no list may hold.
  if (!sameApplication(name, ownName()) && listNameAllowed(name)) {
    listApplication(file, MainWin::instance());
  }
  searchProgress->SetValue(asInt(index + 1));
}

void ApplicationFinder::listApplication(const platform::DesktopEntry& file, MainWin& main) {
  const QString name = QString::fromStdString(file.name);
  const QString path = QString::fromStdString(file.filename);
  AppList->AddRow(name);
  const int row = AppList->LastIndex();
  AppList->SetRowPicture(row, GetIcon(file));
  if (!protectedRow(file, main)) {
    AppList->SetCellType(row, kLockColumn, platform::ListBox::CellKind::CheckBox);
  }
  // Protected rows carry the state too, unseen, so the write-back keeps it.
  if (rowNamed(*main.lockListBox, name) >= 0) AppList->SetCellCheck(row, kLockColumn, true);
  AppList->SetCell(row, kParentColumn, QFileInfo(path).dir().dirName());
  AppList->SetCell(row, kVolumeColumn, volumeName(path));
  AppList->SetCell(row, kPathColumn, path);
  AppList->PressHeader(kNameColumn);
  stateField->SetTextColor(Qt::black);
  stateField->SetText(QStringLiteral("%1 applications found, listing %2.")
                          .arg(results_.size())
                          .arg(AppList->ListCount()));
}

void ApplicationFinder::endSearch() {
  searchTimer.SetMode(platform::Timer::kModeOff);
  busyWheel->SetVisible(false);
  PBSelectAll->SetEnabled(true);
}

}  // namespace locker
