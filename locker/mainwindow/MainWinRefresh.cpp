// The periodic refresh of controls that follow state other code changes.
#include "locker/launch/BlockState.h"
#include "locker/mainwindow/MainWin.h"
#include "platform/ui/PushButton.h"

namespace locker {

void MainWin::stateTimer_Action() {
  returnTimerStep();
  for (const std::unique_ptr<MainWinTab>& tab : tabsByPage_) {
    if (tab) tab->refreshState();
  }
}

void MainWin::quitStateTimer_Action() {
  quitButton->SetEnabled(!BlockState::shared().blockScreenUp());
}

}  // namespace locker
