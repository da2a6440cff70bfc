#pragma once

#include "platform/core/Timer.h"
#include "platform/ui/Window.h"

#include <QPointer>
#include <QRect>

class QScreen;

namespace platform {
class Canvas;
class GroupBox;
}  // namespace platform

namespace locker {

// A cover over one screen besides the main one while the block screen is up:
// the locker's icon on an empty full-screen window. The block screen closes
// it when the block ends; it closes itself when its screen goes.
class CoverWindow : public platform::Window {
 public:
  CoverWindow();
  ~CoverWindow() override;

  // Opens a cover full screen over `screen` (desktop coordinates), with its
  // panel centred, and leaves it to itself.
  static CoverWindow& cover(const QRect& screen);

  platform::GroupBox* panel = nullptr;
  platform::Canvas* icon = nullptr;
  platform::Timer reshowTimer;  // shows the cover again, kCoverShowings times

  int showings = 0;  // how often showAgain ran

  void closeCover();
  void showAgain();
  void reshowTimer_Action();
  void MouseMove_Event(int x, int y);

 private:
  void Layout();
  void createControls();
  void Open_Event();

  QPointer<QScreen> screen_;
};

}  // namespace locker
