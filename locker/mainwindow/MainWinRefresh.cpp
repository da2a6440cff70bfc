// The periodic refresh of controls that follow state other code changes.
#include "locker/launch/BlockState.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"

namespace locker {

void MainWin::stateTimer_Action() {
  refreshProtectState();
  returnTimerStep();
  refreshSettingsState();
  for (const std::unique_ptr<MainWinTab>& tab : tabsByPage_) {
    if (tab) tab->refreshState();
  }
}

void MainWin::refreshProtectState() {
  const LockerProgram& app = LockerProgram::current();
  lockedGroup->SetCaption(QStringLiteral("Locked (%1)").arg(lockListBox->ListCount()));
  ignoredGroup->SetCaption(QStringLiteral("Ignored (%1)").arg(ignoreListBox->ListCount()));

  // "Empty" stands in the pop-up while no launched application is offered.
  const bool offered =
      app.settings().value().addingByLaunch && launchOffers->Text() != QLatin1String("Empty");
  lockButton->SetEnabled(offered);
  ignoreButton->SetEnabled(offered);
}

void MainWin::refreshSettingsState() {
  protectBox->SetEnabled(!LockerProgram::current().settings().value().lockAll);
}

void MainWin::quitStateTimer_Action() {
  quitButton->SetEnabled(!BlockState::shared().blockScreenUp());
}

}  // namespace locker
