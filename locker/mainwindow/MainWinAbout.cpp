// The About tab: the alternating logo and the maker's address.
#include "locker/mainwindow/MainWin.h"
#include "locker/windowbase/Pictures.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/StaticText.h"

namespace locker {

void MainWin::logoCanvas_Open() {
  platform::Picture logo = logoCanvas->Backdrop();
  logo.SetTransparent(true);
  logoCanvas->Refresh();
}

// The locker's own logo shows with white see-through, the maker's opaque.
void MainWin::logoTimer_Action() {
  platform::Picture own = lockerIcon();
  if (logoCanvas->Backdrop() == own) {
    platform::Picture maker = makerLogo();
    maker.SetTransparent(false);
    logoCanvas->SetBackdrop(maker);
  } else {
    own.SetTransparent(true);
    logoCanvas->SetBackdrop(own);
  }
}

bool MainWin::makerWebText_MouseDown(int, int) {
  platform::ShowURL(makerWebText->Text());
  return false;
}

}  // namespace locker
