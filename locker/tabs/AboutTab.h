#pragma once

#include "locker/mainwindow/MainWinTab.h"
#include "platform/core/Timer.h"

namespace platform {
class Canvas;
class Container;
class GroupBox;
class StaticText;
}  // namespace platform

namespace locker {

// The main window's About tab: the version, the product name, the logo that
// takes turns with the maker's, and the maker's name, address and notice.
// Its controls belong to the tab page it is placed on.
class AboutTab : public MainWinTab {
 public:
  // Places the controls on page and starts the logo's turns.
  explicit AboutTab(platform::Container& page);

  // The program's version.
  void fillSwitches() override;

  platform::GroupBox* versionGroup = nullptr;
  platform::StaticText* versionText = nullptr;
  platform::StaticText* productNameText = nullptr;  // "Vorsel OSX"
  platform::Canvas* logoCanvas = nullptr;           // the logo
  platform::StaticText* makerNameText = nullptr;    // "Talvenor Limited"
  platform::StaticText* makerWebText = nullptr;     // the maker's web address
  platform::StaticText* makerNoticeText = nullptr;  // the maker's notice

  platform::Timer logoTimer;  // 5 s: swaps the logo

  // ---- Handlers ----
  void logoTimer_Action();
  void logoCanvas_Open();
  bool makerWebText_MouseDown(int x, int y);
};

}  // namespace locker
