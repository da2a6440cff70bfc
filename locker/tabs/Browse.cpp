// "Browse": puts an application chosen in the open dialog on the lock or the
// ignore list without launching it.
#include "locker/appfinder/ApplicationFileName.h"
#include "locker/core/FileTypes.h"
#include "locker/mainwindow/ListNames.h"
#include "locker/tabs/ProtectTab.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/system/DesktopEntries.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/PushButton.h"

namespace locker {
namespace {

using Choice = platform::MessageDialog::Result;

// "Ignored" holds the dialog's cancel role, so Escape answers it; "Cancel"
// is the alternate action.
platform::MessageDialog listChoiceDialog() {
  platform::MessageDialog dialog;
  dialog.Icon = platform::DialogIcon::Caution;
  dialog.ActionButton = {QStringLiteral("Locked"), true};
  dialog.CancelButton = {QStringLiteral("Ignored"), true};
  dialog.AlternateActionButton = {QStringLiteral("Cancel"), true};
  dialog.Message = QStringLiteral("I can ignore or lock this application.");
  dialog.Explanation = QStringLiteral("Please select the list you would like to add it to.");
  return dialog;
}

platform::FolderItem chooseApplicationFile() {
  platform::OpenDialog dialog;
  dialog.Filter = QStringLiteral("%1;%2").arg(QLatin1String(FileTypes::pSpecialApplication),
                                              QLatin1String(FileTypes::pSpecialDatafile));
  return dialog.ShowModal();
}

QString alreadyIgnoredMessage(bool lock) {
  return lock
             ? QStringLiteral("You have already 'Ignored' this application so it cannot be locked.")
             : QStringLiteral(
                   "You have already 'Ignored' this application so it cannot be ignored again.");
}

QString alreadyLockedMessage(bool lock) {
  return lock ? QStringLiteral(
                    "You have already 'Locked' this application so it cannot be locked again.")
              : QStringLiteral(
                    "You have already 'Locked' this application so it cannot be ignored.");
}

}  // namespace

void ProtectTab::browseButton_Action() {
  const platform::Date now;
  const platform::MessageDialog choice = listChoiceDialog();
  const platform::FolderItem file = chooseApplicationFile();
  if (!file) return;
  const QString entry = QString::fromStdString(
      applicationNameOfFile(file.NativePath(), *platform::DesktopEntries::shared().snapshot()));
  if (!listNameAllowed(entry)) {
    platform::MsgBox(QStringLiteral("The name of this application cannot be put on a list."));
    return;
  }
  const Choice chosen = choice.ShowModal();
  if (chosen == Choice::Alternate) return;
  const bool lock = chosen == Choice::Action;

  if (rowNamed(*ignoreListBox, entry) >= 0) {
    platform::MsgBox(alreadyIgnoredMessage(lock));
    return;
  }
  if (rowNamed(*lockListBox, entry) >= 0) {
    platform::MsgBox(alreadyLockedMessage(lock));
  } else {
    (lock ? lockListBox : ignoreListBox)->AddRow(entry);
    logChange(now, entry, "Browse", lock ? "Locked" : "Ignore on");
  }
  writeListsBack();
}

}  // namespace locker
