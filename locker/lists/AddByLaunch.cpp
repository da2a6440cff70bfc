// "Lock/Ignore by launch:": applications the user launches are offered in the
// pop-up, and its two "Add" buttons put the selected offer on a list.
#include "locker/lists/ProtectHandlers.h"
#include "locker/mainwindow/ListNames.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"

namespace locker {
namespace {

// Browse, the finder and lock all stay off while launches build the lists.
void enableOtherWays(MainWin& win, bool enabled) {
  win.lockAllBox->SetEnabled(enabled);
  win.finderButton->SetEnabled(enabled);
  win.browseButton->SetEnabled(enabled);
}

void byLaunchBox_Action(MainWin& win) {
  const platform::Date now;
  LockerProgram& app = LockerProgram::current();
  if (win.byLaunchBox->Value()) {
    enableOtherWays(win, false);
    app.settings().edit([](LockerSettings& s) { s.addingByLaunch = true; });
    logChange(now, ownName(), "None", "Add Locks On");
    return;
  }
  // Pending offers go with the mode.
  win.launchOffers->RemoveAllRows();
  win.launchOffers->AddRow(kNoOffer);
  win.launchOffers->SetListIndex(0);
  enableOtherWays(win, true);
  app.settings().edit([](LockerSettings& s) { s.addingByLaunch = false; });
  logChange(now, ownName(), "None", "Add Locks Off");
}

void launchOffers_Change(MainWin& win) { win.launchOffers->Refresh(); }

// Moves the selected offer onto `target`; `action` is the record's word.
void addOffer(MainWin& win, platform::ListBox& target, const char* action) {
  const platform::Date now;
  platform::PopupMenu& offers = *win.launchOffers;
  const QString entry = offers.Text();
  // The refresh disables the buttons while nothing is offered, up to 100 ms late.
  if (offers.ListIndex() < 0 || entry == kNoOffer) return;
  // Another way may have listed the name since it was offered.
  const bool listed =
      rowNamed(*win.lockListBox, entry) >= 0 || rowNamed(*win.ignoreListBox, entry) >= 0;
  if (!listed) target.AddRow(entry);
  offers.RemoveRow(offers.ListIndex());
  if (offers.ListCount() == 0) offers.AddRow(kNoOffer);
  if (!listed) logChange(now, entry, "None", action);
  offers.Refresh();
  offers.SetListIndex(0);
  win.writeListsBack();
}

// A new window starts with no offers; a mode left on by an earlier window
// shows on its box, which then unticks as usual.
void showModeState(MainWin& win) {
  if (!LockerProgram::current().settings().value().addingByLaunch) return;
  win.byLaunchBox->SetValue(true);
  enableOtherWays(win, false);
}

}  // namespace

void bindAddByLaunch(MainWin& win) {
  showModeState(win);
  win.byLaunchBox->Action = [&win] { byLaunchBox_Action(win); };
  win.launchOffers->Change = [&win] { launchOffers_Change(win); };
  win.lockButton->Action = [&win] { addOffer(win, *win.lockListBox, "Locked"); };
  win.ignoreButton->Action = [&win] { addOffer(win, *win.ignoreListBox, "Ignore on"); };
}

}  // namespace locker
