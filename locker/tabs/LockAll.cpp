// "Lock all applications": every launch is blocked but the locker's own and
// the ignored ones.
#include "locker/mainwindow/ListNames.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/tabs/ProtectTab.h"
#include "locker/windowbase/CautionDialog.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"

namespace locker {
void ProtectTab::enableListBuilding(bool enabled) {
  finderButton->SetEnabled(enabled);
  launchOffers->SetEnabled(enabled);
  byLaunchBox->SetEnabled(enabled);
}

void ProtectTab::lockAllOn(const platform::Date& when) {
  LockerProgram& app = LockerProgram::current();
  enableListBuilding(false);
  ignoreListBox->AddRow(ownName());
  app.settings().edit([](LockerSettings& s) { s.lockAll = true; });
  logChange(when, ownName(), "None", "Lock All On");
  writeListsBack();
}

void ProtectTab::lockAllOff(const platform::Date& when) {
  LockerProgram& app = LockerProgram::current();
  enableListBuilding(true);
  // Un-ticking ends the mode whether or not the own entry is still there.
  if (!app.settings().value().lockAll) return;
  removeRowsNamed(*ignoreListBox, ownName());
  app.settings().edit([](LockerSettings& s) { s.lockAll = false; });
  logChange(when, ownName(), "None", "Lock All Off");
  writeListsBack();
}

void ProtectTab::lockAllBox_Action() {
  // The record's time is the tick's, however long the dialog stays up.
  const platform::Date now;
  const LockerProgram& app = LockerProgram::current();
  // Filled from the settings: the controls follow the box, nothing else changes.
  if (app.settings().loading() || win_.filling()) {
    enableListBuilding(!lockAllBox->Value());
    return;
  }
  if (!lockAllBox->Value()) {
    lockAllOff(now);
    return;
  }
  if (cautionAccepted(win_,
                      QStringLiteral("Please use this setting with caution as required "
                                     "applications might easily be blocked!"),
                      QStringLiteral("Ensure you 'Ignore' all the processes you might require "
                                     "while blocking is activated."))) {
    lockAllOn(now);
  } else {
    // Raises this handler again, which finds the box un-ticked.
    lockAllBox->SetValue(false);
  }
}

}  // namespace locker
