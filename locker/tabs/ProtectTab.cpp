// The Protect tab's controls, in the order that sets the drawing order (a
// group box lies behind the controls in its frame), their filling and refresh.
#include "locker/tabs/ProtectTab.h"

#include "locker/core/NameList.h"
#include "locker/mainwindow/ListNames.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/PageControls.h"
#include "locker/windowbase/ControlFont.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TabPanel.h"

namespace locker {
namespace {

using platform::Rect;

// A one-column list without heading, as the lock and ignore lists are.
platform::ListBox* appList(platform::Container& on, const char* name, Rect frame,
                           const QString& help) {
  auto* control = placeSystemControl<platform::ListBox>(on, name, frame, 1);
  control->SetHasHeading(false);
  control->SetHelpTag(help);
  return control;
}

// One row per name of the list. Rows shown before go, so filling twice never
// doubles.
void fillAppList(platform::ListBox& list, const std::string& names) {
  list.DeleteAllRows();
  for (const std::string& name : namesOfList(names)) list.AddRow(QString::fromStdString(name));
}

}  // namespace

ProtectTab::ProtectTab(MainWin& win) : win_(win) {
  createControls();
  bindEvents();
}

void ProtectTab::createControls() {
  platform::Container& page = win_.tabs->Page(MainWin::kProtectTab);
  addGroup = placeSystemControl<platform::GroupBox>(page, "addGroup", Rect{30, 46, 360, 80});
  lockedGroup = placeSystemControl<platform::GroupBox>(page, "lockedGroup", Rect{27, 132, 170, 170},
                                                       "Locked");
  lockListBox =
      appList(page, "lockListBox", Rect{37, 162, 150, 100}, "The list of locked applications");
  removeLockedButton = button(page, "removeLockedButton", Rect{120, 272, 69, 20}, "Remove",
                              "Click to remove the locked application in 'Add locks' mode");
  removeLockedButton->SetEnabled(false);
  ignoredGroup = placeSystemControl<platform::GroupBox>(page, "ignoredGroup",
                                                        Rect{220, 132, 170, 170}, "Ignored");
  ignoreListBox =
      appList(page, "ignoreListBox", Rect{230, 162, 150, 100}, "The list of ignored applications");
  lockButton = button(page, "lockButton", Rect{37, 272, 69, 20}, "Add",
                      "Click to lock the current application in 'Add locks' mode");
  ignoreButton = button(page, "ignoreButton", Rect{230, 272, 69, 20}, "Add",
                        "Click to ignore the current application in 'Add locks' mode");
  removeIgnoredButton = button(page, "removeIgnoredButton", Rect{313, 272, 69, 20}, "Remove",
                               "Click to remove the ignored application in 'Add locks' mode");
  removeIgnoredButton->SetEnabled(false);
  byLaunchBox =
      checkBox(page, "byLaunchBox", Rect{40, 95, 174, 20},
               "Lock/Ignore by launch:", "When ticked this enables the addition of locks.");
  lockAllBox = checkBox(page, "lockAllBox", Rect{36, 310, 171, 20}, "Lock all applications",
                        "When ticked this locks all applications, except Vorsel and any you have "
                        "added to the ignored list.");
  launchOffers =
      placeSystemControl<platform::PopupMenu>(page, "launchOffers", Rect{200, 95, 180, 20});
  launchOffers->AddRow(kNoOffer);
  launchOffers->SetListIndex(0);
  launchOffers->SetHelpTag("Populates with manually launched applications.");
  finderButton = new platform::PushButton(page, QStringLiteral("finderButton"),
                                          Rect{297, 60, 80, 20}, QStringLiteral("List"));
  finderButton->SetHelpTag("Press to search for applications in all locations. Locks only.");
  browseButton = new platform::PushButton(page, QStringLiteral("browseButton"),
                                          Rect{40, 60, 80, 20}, QStringLiteral("Browse"));
  browseButton->SetHelpTag("Press to browse for any application which can be locked or ignored.");
}

void ProtectTab::bindEvents() {
  bindListEvents();
  showAddingByLaunch();
  removeLockedButton->Action = [this] { removeLockedButton_Action(); };
  removeIgnoredButton->Action = [this] { removeIgnoredButton_Action(); };
  lockAllBox->Action = [this] { lockAllBox_Action(); };
  byLaunchBox->Action = [this] { byLaunchBox_Action(); };
  launchOffers->Change = [this] { launchOffers_Change(); };
  lockButton->Action = [this] { lockButton_Action(); };
  ignoreButton->Action = [this] { ignoreButton_Action(); };
  browseButton->Action = [this] { browseButton_Action(); };
  finderButton->Action = [this] { finderButton_Action(); };
}

void ProtectTab::fillFromSettings() {
  const LockerSettings& held = LockerProgram::current().settings().value();
  fillAppList(*lockListBox, held.lockList);
  fillAppList(*ignoreListBox, held.ignoreList);
}

void ProtectTab::fillSwitches() {
  const LockerSettings& held = LockerProgram::current().settings().value();
  lockAllBox->SetValue(held.lockAll);
  byLaunchBox->SetEnabled(!held.lockAll);
}

void ProtectTab::refreshState() {
  const LockerProgram& app = LockerProgram::current();
  lockedGroup->SetCaption(QStringLiteral("Locked (%1)").arg(lockListBox->ListCount()));
  ignoredGroup->SetCaption(QStringLiteral("Ignored (%1)").arg(ignoreListBox->ListCount()));

  const bool offered = app.settings().value().addingByLaunch && launchOffers->Text() != kNoOffer;
  lockButton->SetEnabled(offered);
  ignoreButton->SetEnabled(offered);
}

}  // namespace locker
