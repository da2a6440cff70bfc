// App.doblock: the block screen over the main screen and a cover over every other.
#include "locker/app/App.h"
#include "locker/guard/BlockMessage.h"
#include "locker/guard/Blockwin.h"
#include "locker/guard/CAE.h"
#include "locker/guard/Window1.h"
#include "platform/ui/EditField.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Screens.h"
#include "platform/ui/StaticText.h"

namespace locker {

void App::doblock() {
  if (platform::ScreenCount() != 1) {
    for (int screen = 1; screen < platform::ScreenCount(); ++screen)
      Window1::cover(platform::ScreenRect(screen));
  }
  blockwinopen = true;
  if (cae1) cae1->paceScan();
  try {
    Blockwin& window = Blockwin::instance();
    const QRect main = platform::ScreenRect(0);
    window.GroupBox1->SetLeft(static_cast<int>(main.width() / 2.0) - 150);
    window.GroupBox1->SetTop(static_cast<int>(main.height() / 2.0) - 150);
    if (statusMenu.icon) statusMenu.icon->setEnabled(false);
    showBlockMessage(*window.StaticText1, QString::fromStdString(BlockApp));
    window.EditField1->SetFocus();
    window.Refresh();
  } catch (...) {
    // The flag never claims a block screen that did not come up, and covers
    // without one would only hide the other screens.
    if (!Blockwin::exists()) {
      blockwinopen = false;
      stayopen = false;
      if (statusMenu.icon) statusMenu.icon->setEnabled(true);
    }
    throw;
  }
}

}  // namespace locker
