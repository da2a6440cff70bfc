#include "locker/blockscreen/LockedLaunchScreens.h"

#include "locker/blockscreen/BlockMessage.h"
#include "locker/blockscreen/BlockScreenTexts.h"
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

#include <cstdio>
#include <exception>
#include <utility>

namespace locker {

LockedLaunchScreens& LockedLaunchScreens::shared() {
  static LockedLaunchScreens screens;
  return screens;
}

LockedLaunchScreens::LockedLaunchScreens()
    : openBlockScreen([]() -> BlockScreenWindow& { return BlockScreenWindow::instance(); }) {
  retry_.setSingleShot(true);
  retry_.setInterval(kBlockRetryDelay);
  QObject::connect(&retry_, &QTimer::timeout, [this] {
    platform::guarded([this] {
      // Nothing held is left to cover: it ended, or another block took it.
      if (HeldApplications::shared().held().empty() || BlockState::shared().coversUp()) return;
      raise(std::exchange(retried_, {}));
    });
  });
  BlockState::shared().Changed = [this](BlockState::Phase phase) {
    if (phase != BlockState::Phase::Idle) return;
    closeCovers();
    // Launches need no quick catching once the block is gone.
    if (LaunchListener* listener = launchListener()) listener->paceScan();
  };
}

bool LockedLaunchScreens::raise(const platform::ProcessInfo& launch) {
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
    BlockScreenWindow& window = openBlockScreen();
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
  } catch (const std::exception& error) {
    if (BlockScreenWindow::exists()) throw;
    failed(launch, error.what());
    return false;
  } catch (...) {
    if (BlockScreenWindow::exists()) throw;
    failed(launch, "unknown error");
    return false;
  }
  return true;
}

// Never a block claimed that did not come up, nor covers without one, which
// would only hide the other screens; and nothing held is ended for it.
void LockedLaunchScreens::failed(const platform::ProcessInfo& launch, const char* why) {
  LockerProgram& app = LockerProgram::current();
  std::fprintf(stderr, "%s: the block screen for %s did not come up (%s); trying again\n",
               app.ShortVersion().c_str(), BlockState::shared().blockedName.c_str(), why);
  std::fflush(stderr);
  BlockState::shared().end();
  if (app.statusMenu().icon) app.statusMenu().icon->setEnabled(true);
  retried_ = launch;
  retry_.start();
}

void LockedLaunchScreens::raiseAhead() {
  if (!raise()) return;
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
