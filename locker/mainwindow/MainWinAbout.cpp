// The About tab: the alternating logo and the maker's address.
#include "locker/app/Pictures.h"
#include "locker/mainwindow/MainWin.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/StaticText.h"

namespace locker {

void MainWin::Canvas1_Open() {
  platform::Picture logo = Canvas1->Backdrop();
  logo.SetTransparent(true);
  Canvas1->Refresh();
}

// The locker's own logo shows with white see-through, the maker's opaque.
void MainWin::logotime_Action() {
  platform::Picture own = KebIcon64bw();
  if (Canvas1->Backdrop() == own) {
    platform::Picture maker = talvenor60();
    maker.SetTransparent(false);
    Canvas1->SetBackdrop(maker);
  } else {
    own.SetTransparent(true);
    Canvas1->SetBackdrop(own);
  }
}

bool MainWin::StaticText6_MouseDown(int, int) {
  platform::ShowURL(StaticText6->Text());
  return false;
}

}  // namespace locker
