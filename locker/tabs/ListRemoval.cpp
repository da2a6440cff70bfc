// The lock and ignore lists' own events and their "Remove" buttons.
#include "locker/mainwindow/ListNames.h"
#include "locker/tabs/ProtectTab.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PushButton.h"

namespace locker {
namespace {

// A list drives only its own "Remove" button: a click on a cell with a name
// enables it; a press, an action or a move while no row is selected disables it.
void bindRemoveButtonEnabling(platform::ListBox& list, platform::PushButton& remove) {
  list.CellClick = [&list, &remove](int row, int column, int, int) {
    if (!list.Cell(row, column).isEmpty()) remove.SetEnabled(true);
    return false;
  };
  list.MouseDown = [&list, &remove](int, int) {
    if (list.Text().isEmpty()) remove.SetEnabled(false);
    return false;
  };
  list.CellAction = [&list, &remove](int, int) {
    if (list.Text().isEmpty()) remove.SetEnabled(false);
  };
  list.MouseMove = [&list, &remove](int, int) {
    if (list.Text().isEmpty()) remove.SetEnabled(false);
  };
  list.HeaderPressed = [&list](int) {
    list.Sort();
    return false;
  };
  // Whatever empties the list or drops its selection (a removal, the window
  // filled again, lock all unticked), Remove is usable only over a selected row.
  QObject::connect(&list, &QTreeWidget::itemSelectionChanged, &remove,
                   [&list, &remove] { remove.SetEnabled(list.ListIndex() >= 0); });
}

}  // namespace

void ProtectTab::bindListEvents() {
  bindRemoveButtonEnabling(*lockListBox, *removeLockedButton);
  bindRemoveButtonEnabling(*ignoreListBox, *removeIgnoredButton);
}

void ProtectTab::removeLockedButton_Action() {
  const platform::Date now;
  platform::ListBox& list = *lockListBox;
  const int row = list.ListIndex();
  if (row >= 0) {
    const QString name = list.Text();
    // "Protect Vorsel" keeps the system monitor and the terminal locked.
    if (LockerProgram::current().settings().value().protectLocker && isProtectedName(name)) return;
    logChange(now, name, "None", "Unlocked");
    list.RemoveRow(row);
    writeListsBack();
  }
  removeLockedButton->SetEnabled(false);
}

void ProtectTab::removeIgnoredButton_Action() {
  const platform::Date now;
  LockerProgram& app = LockerProgram::current();
  platform::ListBox& list = *ignoreListBox;
  // Lock-all mode spares the locker through its own entry, which stays while the mode is on.
  if (app.settings().value().lockAll && sameApplication(list.Text(), ownName())) return;
  const int row = list.ListIndex();
  if (row >= 0) {
    logChange(now, list.Text(), "None", "Ignore off");
    list.RemoveRow(row);
    writeListsBack();
  }
  removeIgnoredButton->SetEnabled(false);
}

}  // namespace locker
