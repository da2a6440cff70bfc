// "Lock/Ignore by launch:": applications the user launches are offered in the
// pop-up, and its two "Add" buttons put the selected offer on a list.
#include "locker/mainwindow/ListNames.h"
#include "locker/tabs/ProtectTab.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"

namespace locker {

void ProtectTab::enableOtherWays(bool enabled) {
  lockAllBox->SetEnabled(enabled);
  finderButton->SetEnabled(enabled);
  browseButton->SetEnabled(enabled);
}

void ProtectTab::byLaunchBox_Action() {
  const platform::Date now;
  LockerProgram& app = LockerProgram::current();
  if (byLaunchBox->Value()) {
    enableOtherWays(false);
    app.settings().edit([](LockerSettings& s) { s.addingByLaunch = true; });
    logChange(now, ownName(), "None", "Add Locks On");
    return;
  }
  // Pending offers go with the mode.
  launchOffers->RemoveAllRows();
  launchOffers->AddRow(kNoOffer);
  launchOffers->SetListIndex(0);
  enableOtherWays(true);
  app.settings().edit([](LockerSettings& s) { s.addingByLaunch = false; });
  logChange(now, ownName(), "None", "Add Locks Off");
}

void ProtectTab::launchOffers_Change() { launchOffers->Refresh(); }

void ProtectTab::lockButton_Action() { addOffer(*lockListBox, "Locked"); }

void ProtectTab::ignoreButton_Action() { addOffer(*ignoreListBox, "Ignore on"); }

void ProtectTab::addOffer(platform::ListBox& target, const char* action) {
  const platform::Date now;
  platform::PopupMenu& offers = *launchOffers;
  const QString entry = offers.Text();
  // The refresh disables the buttons while nothing is offered, up to 100 ms late.
  if (offers.ListIndex() < 0 || entry == kNoOffer) return;
  // Another way may have listed the name since it was offered.
  const bool listed = rowNamed(*lockListBox, entry) >= 0 || rowNamed(*ignoreListBox, entry) >= 0;
  if (!listed) target.AddRow(entry);
  offers.RemoveRow(offers.ListIndex());
  if (offers.ListCount() == 0) offers.AddRow(kNoOffer);
  if (!listed) logChange(now, entry, "None", action);
  offers.Refresh();
  offers.SetListIndex(0);
  writeListsBack();
}

// A new window starts with no offers; a mode left on by an earlier window
// shows on its box, which then unticks as usual.
void ProtectTab::showAddingByLaunch() {
  if (!LockerProgram::current().settings().value().addingByLaunch) return;
  byLaunchBox->SetValue(true);
  enableOtherWays(false);
}

}  // namespace locker
