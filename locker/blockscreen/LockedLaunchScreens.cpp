#include "locker/blockscreen/LockedLaunchScreens.h"

#include "locker/blockscreen/BlockMessage.h"
#include "locker/blockscreen/BlockScreenWindow.h"
#include "locker/blockscreen/CoverWindow.h"
#include "locker/blockscreen/LaunchGuard.h"
#include "locker/launch/BlockState.h"
#include "locker/launch/HeldApplications.h"
#include "locker/launch/LaunchListener.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/EditField.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Screens.h"
#include "platform/ui/StaticText.h"

namespace locker {

LockedLaunchScreens& LockedLaunchScreens::shared() {
  static LockedLaunchScreens screens;
  return screens;
}

LockedLaunchScreens::LockedLaunchScreens() {
  BlockState::shared().Changed = [this](BlockState::Phase phase) {
    if (phase != BlockState::Phase::Idle) return;
    closeCovers();
    // Launches need no quick catching once the block is gone.
    if (LaunchListener* listener = launchListener()) listener->paceScan();
  };
}

void LockedLaunchScreens::raise(const platform::ProcessInfo& launch) {
  LockerProgram& app = LockerProgram::current();
  BlockState& state = BlockState::shared();
  // The launch that a block raised ahead waits for is the same block: its
  // covers are up already.
  const bool awaitedLaunch = !launch.isNull() && state.blockScreenUp() &&
                             BlockScreenWindow::exists() &&
                             BlockScreenWindow::instance().launchAwaited;
  state.cover();
  for (int screen = 1; !awaitedLaunch && screen < platform::ScreenCount(); ++screen)
    CoverWindow::cover(platform::ScreenRect(screen));
  try {
    BlockScreenWindow& window = BlockScreenWindow::instance();
    state.block();
    // The idle time-out's block over an open one keeps the launch it is for,
    // and stays when the launch one was raised ahead for is not blocked.
    window.launchAwaited = false;
    if (!launch.isNull()) window.launched = launch;
    const QRect main = platform::ScreenRect(0);
    window.panel->SetLeft(static_cast<int>(main.width() / 2.0) - 150);
    window.panel->SetTop(static_cast<int>(main.height() / 2.0) - 150);
    if (app.statusMenu().icon) app.statusMenu().icon->setEnabled(false);
    showBlockMessage(*window.message, QString::fromStdString(state.blockedName));
    window.passwordField->SetFocus();
    window.Refresh();
  } catch (...) {
    // Never a block claimed that did not come up, nor covers without one,
    // which would only hide the other screens.
    if (!BlockScreenWindow::exists()) {
      // Nothing held may run on without the block over it.
      HeldApplications::shared().end();
      state.end();
      if (app.statusMenu().icon) app.statusMenu().icon->setEnabled(true);
    }
    throw;
  }
}

void LockedLaunchScreens::raiseAhead() {
  raise();
  BlockScreenWindow& window = BlockScreenWindow::instance();
  window.launched = {};
  window.launchAwaited = true;
  // Out to the X server now: the listener goes on to look for the process.
  window.flush();
}

void LockedLaunchScreens::takeBack() {
  if (!BlockScreenWindow::exists()) return;
  BlockScreenWindow& window = BlockScreenWindow::instance();
  if (!window.launchAwaited) return;
  LockerProgram& app = LockerProgram::current();
  if (app.statusMenu().icon) app.statusMenu().icon->setEnabled(true);
  window.Close();
}

void LockedLaunchScreens::closeCovers() {
  for (platform::Window* window : platform::Window::OpenWindows()) {
    if (auto* cover = dynamic_cast<CoverWindow*>(window)) cover->closeCover();
  }
}

}  // namespace locker
