// The finder's Close: its ticks become the lock list.
#include "locker/appfinder/ApplicationFinder.h"
#include "locker/mainwindow/ListNames.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/tabs/ProtectTab.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/EditField.h"
#include "platform/ui/ListBox.h"

namespace locker {

void ApplicationFinder::closeButton_Action() {
  stateField->SetTextColor(Qt::black);
  stateField->SetText(QStringLiteral("Updating lists"));
  // Applications not listed yet keep their lock state.
  searchTimer.SetMode(platform::Timer::kModeOff);
  ProtectTab& protect = MainWin::instance().tab<ProtectTab>();
  // Checked before anything changes, so a refused Close leaves the lists as they were.
  if (tickedRowIgnored(protect)) {
    stateField->SetTextColor(Qt::red);
    stateField->SetText(
        QStringLiteral("An item in the 'Ignore' list has been checked, please uncheck it!"));
    return;
  }
  applyTicks(protect);
  protect.writeListsBack();
  Close();
}

bool ApplicationFinder::tickedRowIgnored(const ProtectTab& protect) const {
  for (int row = 0; row < applicationList->ListCount(); ++row) {
    if (applicationList->CellCheck(row, kLockColumn) &&
        rowNamed(*protect.ignoreListBox, applicationList->Cell(row, kNameColumn)) >= 0) {
      return true;
    }
  }
  return false;
}

// Rows in the finder's order: of two rows with one name the later decides.
void ApplicationFinder::applyTicks(ProtectTab& protect) {
  const platform::Date now;
  platform::ListBox& locked = *protect.lockListBox;
  for (int row = 0; row < applicationList->ListCount(); ++row) {
    const QString name = applicationList->Cell(row, kNameColumn);
    if (applicationList->CellCheck(row, kLockColumn)) {
      if (rowNamed(locked, name) >= 0) continue;
      locked.AddRow(name);
      logChange(now, name, "List", "Locked");
      continue;
    }
    for (int at = rowNamed(locked, name); at >= 0; at = rowNamed(locked, name)) {
      logChange(now, name, "List", "Unlocked");
      locked.RemoveRow(at);
    }
  }
}

}  // namespace locker
