#pragma once

#include "platform/core/Timer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RoundRectangle.h"
#include "platform/ui/SingleWindow.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/Window.h"

namespace cutter {

// The About box: the program's shadowed title, its version, the maker's logo,
// name, web address and notice line. The main window shows it within itself:
// AboutWin::instance().ShowWithin(main) or ShowModalWithin(main).
class AboutWin : public platform::Window, public platform::SingleWindow<AboutWin> {
  Q_OBJECT

 public:
  // The maker's web site, shown by the link and opened by a click on it.
  static constexpr const char* kMakerAddress = "https://www.talvenor.example";
  static constexpr const char* kNotice = "\u00A9 Talvenor Limited. All rights reserved.";

  AboutWin();
  ~AboutWin() override;

  // ---- Controls (owned by the window) ----
  platform::RoundRectangle* MakerPanel = nullptr;
  platform::Canvas* MakerLogo = nullptr;
  platform::StaticText* MakerName = nullptr;
  platform::StaticText* TitleShadow = nullptr;
  platform::StaticText* NoticeText = nullptr;
  platform::StaticText* TitleText = nullptr;
  platform::StaticText* VersionText = nullptr;
  platform::PushButton* CloseButton = nullptr;
  platform::StaticText* MakerAddressLink = nullptr;
  platform::GroupBox* VersionGroup = nullptr;
  platform::Timer KeepInFrontTimer;

  // ---- Handlers ----
  void CloseButton_Action();
  bool MakerAddressLink_MouseDown(int x, int y);
  void KeepInFrontTimer_Action();
  bool AboutWin_MouseDown(int x, int y);
  void AboutWin_Open();

 private:
  void createControls();
};

}  // namespace cutter
