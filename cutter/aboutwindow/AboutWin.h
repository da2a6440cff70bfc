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
  platform::RoundRectangle* RoundRectangle2 = nullptr;
  platform::Canvas* Canvas1 = nullptr;
  platform::StaticText* StaticText1 = nullptr;
  platform::StaticText* StaticText2 = nullptr;
  platform::StaticText* StaticText4 = nullptr;
  platform::StaticText* StaticText5 = nullptr;
  platform::StaticText* VersionText = nullptr;
  platform::PushButton* PushButton1 = nullptr;
  platform::StaticText* StaticText6 = nullptr;
  platform::GroupBox* GroupBox2 = nullptr;
  platform::Timer Timer1;

  // ---- Handlers ----
  void PushButton1_Action();
  bool StaticText6_MouseDown(int x, int y);
  void Timer1_Action();
  bool AboutWin_MouseDown(int x, int y);
  void AboutWin_Open();

 private:
  void _CreateControls0();
};

}  // namespace cutter
