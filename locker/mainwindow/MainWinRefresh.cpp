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
  const LockerProgram& app = LockerProgram::current();
  lockedGroup->SetCaption(QStringLiteral("Locked (%1)").arg(lockListBox->ListCount()));
  ignoredGroup->SetCaption(QStringLiteral("Ignored (%1)").arg(ignoreListBox->ListCount()));

  // "Empty" stands in the pop-up while no launched application is offered.
  const bool offered =
      app.settings().value().addingByLaunch && launchOffers->Text() != QLatin1String("Empty");
  lockButton->SetEnabled(offered);
  ignoreButton->SetEnabled(offered);

  returnTimerStep();

  const bool logShown = logListBox->ListCount() > 0;
  clearLogButton->SetEnabled(logShown);
  saveLogButton->SetEnabled(logShown);

  protectBox->SetEnabled(!app.settings().value().lockAll);
}

void MainWin::quitStateTimer_Action() {
  quitButton->SetEnabled(!BlockState::shared().blockScreenUp());
}

}  // namespace locker
