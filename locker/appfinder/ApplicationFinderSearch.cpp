// The finder's search: every installed application, listed one per step.
#include "locker/appfinder/ApplicationFinder.h"
#include "locker/mainwindow/ListNames.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/tabs/ProtectTab.h"
#include "locker/windowbase/LockerProgram.h"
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
bool protectedRow(const platform::DesktopEntry& file) {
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
  selectAllButton->SetEnabled(false);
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
    listApplication(file, MainWin::instance().tab<ProtectTab>());
  }
  searchProgress->SetValue(asInt(index + 1));
}

void ApplicationFinder::listApplication(const platform::DesktopEntry& file,
                                        const ProtectTab& protect) {
  const QString name = QString::fromStdString(file.name);
  const QString path = QString::fromStdString(file.filename);
  applicationList->AddRow(name);
  const int row = applicationList->LastIndex();
  applicationList->SetRowPicture(row, GetIcon(file));
  if (!protectedRow(file)) {
    applicationList->SetCellType(row, kLockColumn, platform::ListBox::CellKind::CheckBox);
  }
  // Protected rows carry the state too, unseen, so the write-back keeps it.
  if (rowNamed(*protect.lockListBox, name) >= 0)
    applicationList->SetCellCheck(row, kLockColumn, true);
  applicationList->SetCell(row, kParentColumn, QFileInfo(path).dir().dirName());
  applicationList->SetCell(row, kVolumeColumn, volumeName(path));
  applicationList->SetCell(row, kPathColumn, path);
  applicationList->PressHeader(kNameColumn);
  stateField->SetTextColor(Qt::black);
  stateField->SetText(QStringLiteral("%1 applications found, listing %2.")
                          .arg(results_.size())
                          .arg(applicationList->ListCount()));
}

void ApplicationFinder::endSearch() {
  searchTimer.SetMode(platform::Timer::kModeOff);
  busyWheel->SetVisible(false);
  selectAllButton->SetEnabled(true);
}

}  // namespace locker
