// The About tab: the alternating logo and the maker's address.
#include "locker/tabs/AboutTab.h"
#include "locker/mainwindow/PageControls.h"
#include "locker/windowbase/ControlFont.h"
#include "locker/windowbase/LockerProgram.h"
#include "locker/windowbase/Pictures.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/StaticText.h"

#include <QColor>
#include <QString>

namespace locker {
namespace {

using platform::Rect;

// The maker's address and notice.
const char* const kMakerAddress = "www.talvenor.com";
const char* const kMakerNotice = "Copyright Talvenor Limited. All rights reserved.";

}  // namespace

AboutTab::AboutTab(platform::Container& page) {
  versionGroup =
      placeSystemControl<platform::GroupBox>(page, "versionGroup", Rect{60, 60, 300, 90});

  versionText = placeSystemControl<platform::StaticText>(page, "versionText", Rect{76, 71, 260, 20},
                                                         QStringLiteral("Version: "));
  setControlFont(*versionText, 10, QStringLiteral("Times New Roman"));
  versionText->SetHelpTag("Current Vorsel version number");

  productNameText = placeSystemControl<platform::StaticText>(
      page, "productNameText", Rect{60, 162, 300, 30}, QStringLiteral("Vorsel OSX"));
  setControlFont(*productNameText, 18);
  productNameText->SetAlignment(platform::TextAlign::Center);

  logoCanvas = placeSystemControl<platform::Canvas>(page, "logoCanvas", Rect{178, 196, 64, 64});
  logoCanvas->SetBackdrop(lockerIcon());

  makerNameText = placeSystemControl<platform::StaticText>(
      page, "makerNameText", Rect{110, 272, 200, 30}, QStringLiteral("Talvenor Limited"));
  setControlFont(*makerNameText, 20, QStringLiteral("Times"));
  makerNameText->SetAlignment(platform::TextAlign::Center);
  makerNameText->SetTextColor(QColor(0x91, 0x91, 0x91));

  makerWebText = placeSystemControl<platform::StaticText>(
      page, "makerWebText", Rect{120, 297, 180, 20}, QString::fromLatin1(kMakerAddress));
  setControlFont(*makerWebText, 12, QStringLiteral("Times"), true);
  makerWebText->SetAlignment(platform::TextAlign::Center);
  makerWebText->SetTextColor(QColor(0x00, 0x00, 0xFF));
  makerWebText->SetHelpTag("Click to visit Talvenor Ltd's web site. Requires internet connection.");

  makerNoticeText = placeSystemControl<platform::StaticText>(
      page, "makerNoticeText", Rect{110, 317, 200, 20}, QString::fromLatin1(kMakerNotice));
  setControlFont(*makerNoticeText, 10, QStringLiteral("Times"));
  makerNoticeText->SetAlignment(platform::TextAlign::Center);
  makerNoticeText->SetTextColor(QColor(0x7F, 0x7F, 0x7F));

  setTimer(logoTimer, platform::Timer::kModeMultiple, 5000);

  logoCanvas->Open = [this] { logoCanvas_Open(); };
  makerWebText->MouseDown = [this](int x, int y) { return makerWebText_MouseDown(x, y); };
  logoTimer.Action = [this] { logoTimer_Action(); };
}

void AboutTab::fillSwitches() {
  const LockerProgram& app = LockerProgram::current();
  versionText->SetText(QStringLiteral("Version: %1.%2.%3")
                           .arg(app.MajorVersion())
                           .arg(app.MinorVersion())
                           .arg(app.BugVersion()));
}

void AboutTab::logoCanvas_Open() {
  platform::Picture logo = logoCanvas->Backdrop();
  logo.SetTransparent(true);
  logoCanvas->Refresh();
}

// The locker's own logo shows with white see-through, the maker's opaque.
void AboutTab::logoTimer_Action() {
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

bool AboutTab::makerWebText_MouseDown(int, int) {
  platform::ShowURL(makerWebText->Text());
  return false;
}

}  // namespace locker
