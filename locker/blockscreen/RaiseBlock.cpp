// App.doblock: the block screen over the main screen and a cover over every other.
#include "locker/blockscreen/BlockMessage.h"
#include "locker/blockscreen/BlockScreenWindow.h"
#include "locker/blockscreen/CoverWindow.h"
#include "locker/core/App.h"
#include "locker/launch/LaunchListener.h"
#include "platform/ui/EditField.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Screens.h"
#include "platform/ui/StaticText.h"

namespace locker {

void App::doblock() {
  if (platform::ScreenCount() != 1) {
    for (int screen = 1; screen < platform::ScreenCount(); ++screen)
      CoverWindow::cover(platform::ScreenRect(screen));
  }
  blockwinopen = true;
  if (cae1) cae1->paceScan();
  try {
    BlockScreenWindow& window = BlockScreenWindow::instance();
    const QRect main = platform::ScreenRect(0);
    window.panel->SetLeft(static_cast<int>(main.width() / 2.0) - 150);
    window.panel->SetTop(static_cast<int>(main.height() / 2.0) - 150);
    if (e) e->setEnabled(false);
    showBlockMessage(*window.message, QString::fromStdString(BlockApp));
    window.passwordField->SetFocus();
    window.Refresh();
  } catch (...) {
    // The flag never claims a block screen that did not come up, and covers
    // without one would only hide the other screens.
    if (!BlockScreenWindow::exists()) {
      blockwinopen = false;
      stayopen = false;
      if (e) e->setEnabled(true);
    }
    throw;
  }
}

}  // namespace locker
