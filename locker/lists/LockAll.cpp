// "Lock all applications": every launch is blocked but the locker's own and
// the ignored ones.
#include "locker/lists/ProtectHandlers.h"
#include "locker/mainwindow/ListNames.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"

namespace locker {
namespace {

platform::MessageDialog cautionDialog() {
  platform::MessageDialog dialog;
  dialog.Icon = platform::DialogIcon::Caution;
  dialog.ActionButton.Caption = QStringLiteral("OK");
  dialog.CancelButton.Visible = true;
  dialog.AlternateActionButton.Visible = false;
  dialog.Message = QStringLiteral(
      "Please use this setting with caution as required applications might easily be blocked!");
  dialog.Explanation = QStringLiteral(
      "Ensure you 'Ignore' all the processes you might require while blocking is activated.");
  return dialog;
}

// The ways of adding to the lists by launch and through the finder are off in lock-all mode.
void enableListBuilding(MainWin& win, bool enabled) {
  win.finderButton->SetEnabled(enabled);
  win.launchOffers->SetEnabled(enabled);
  win.byLaunchBox->SetEnabled(enabled);
}

// Takes every row holding the locker's own name off the ignore list.
void removeOwnEntries(platform::ListBox& ignoreList) {
  const QString own = ownName();
  for (int row = 0; row < ignoreList.ListCount();) {
    if (sameApplication(ignoreList.Cell(row, 0), own)) {
      ignoreList.RemoveRow(row);
    } else {
      ++row;
    }
  }
}

void lockAllOn(MainWin& win, const platform::Date& when) {
  LockerProgram& app = LockerProgram::current();
  enableListBuilding(win, false);
  win.ignoreListBox->AddRow(ownName());
  app.settings().edit([](LockerSettings& s) { s.lockAll = true; });
  logChange(when, ownName(), "None", "Lock All On");
  win.writeListsBack();
}

void lockAllOff(MainWin& win, const platform::Date& when) {
  LockerProgram& app = LockerProgram::current();
  enableListBuilding(win, true);
  // Un-ticking ends the mode whether or not the own entry is still there.
  if (!app.settings().value().lockAll) return;
  removeOwnEntries(*win.ignoreListBox);
  app.settings().edit([](LockerSettings& s) { s.lockAll = false; });
  logChange(when, ownName(), "None", "Lock All Off");
  win.writeListsBack();
}

void lockAllBox_Action(MainWin& win) {
  // The record's time is the tick's, however long the dialog stays up.
  const platform::Date now;
  const LockerProgram& app = LockerProgram::current();
  // Filled from the settings: the controls follow the box, nothing else changes.
  if (app.readingSettings || app.fillingMainWindow) {
    enableListBuilding(win, !win.lockAllBox->Value());
    return;
  }
  if (!win.lockAllBox->Value()) {
    lockAllOff(win, now);
    return;
  }
  if (cautionDialog().ShowModalWithin(win) == platform::MessageDialog::Result::Action) {
    lockAllOn(win, now);
  } else {
    // Raises this handler again, which finds the box un-ticked.
    win.lockAllBox->SetValue(false);
  }
}

}  // namespace

void bindLockAll(MainWin& win) {
  win.lockAllBox->Action = [&win] { lockAllBox_Action(win); };
}

}  // namespace locker
