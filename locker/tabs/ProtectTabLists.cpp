// The Protect tab's lists: the one write-back into the settings, and the
// offers of launched applications.
#include "locker/mainwindow/ListNames.h"
#include "locker/tabs/ProtectTab.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/system/Frontmost.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PopupMenu.h"

namespace locker {
namespace {

bool offered(const platform::PopupMenu& offers, const QString& name) {
  for (int row = 0; row < offers.ListCount(); ++row) {
    if (sameApplication(offers.List(row), name)) return true;
  }
  return false;
}

void sortRows(platform::ListBox& list) {
  if (list.ListCount() > 0) list.PressHeader(0);
}

}  // namespace

// The lists are stored in the rows' order before the sort.
void ProtectTab::writeListsBack() {
  LockerProgram& app = LockerProgram::current();
  const std::string ignored = appListString(*ignoreListBox);
  const std::string locked = appListString(*lockListBox);
  app.settings().edit([&](LockerSettings& s) {
    s.ignoreList = ignored;
    s.lockList = locked;
  });
  sortRows(*ignoreListBox);
  sortRows(*lockListBox);
  app.settingsChanged();
  // Saved once more at quit, whatever this save did.
  app.settings().markUnsaved();
}

void ProtectTab::offerLaunchedApplication(const std::string& name) {
  const LockerProgram& app = LockerProgram::current();
  const QString offer = QString::fromStdString(name);
  // The placeholder's text is no offer; a name that no list may hold is not offered.
  if (!app.settings().value().addingByLaunch || !listNameAllowed(offer) || offer == kNoOffer)
    return;
  if (rowNamed(*lockListBox, offer) >= 0 || rowNamed(*ignoreListBox, offer) >= 0) return;
  // One offer per application: a second launch before it was taken adds nothing.
  if (offered(*launchOffers, offer)) return;
  platform::Frontmost::bringToFront();
  if (launchOffers->ListCount() == 1 && launchOffers->Text() == kNoOffer)
    launchOffers->RemoveRow(0);
  launchOffers->AddRow(offer);
  launchOffers->Refresh();
  // The oldest pending offer stays selected.
  launchOffers->SetListIndex(0);
}

}  // namespace locker
