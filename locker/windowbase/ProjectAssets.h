#pragma once

#include "platform/ui/MenuBar.h"
#include "platform/ui/Picture.h"

#include <memory>

namespace locker {

// The menu bar and the project pictures, made on first use and kept for the
// run. The application object owns them, so they go before the toolkit does.
class ProjectAssets {
 public:
  ProjectAssets();
  ~ProjectAssets();

  platform::MenuBar& menuBar();
  const platform::Picture& kebIcon();
  const platform::Picture& makerLogo();
  const platform::Picture& statusColour();
  const platform::Picture& statusMask();

 private:
  std::unique_ptr<platform::MenuBar> menuBar_;
  platform::Picture kebIcon_;
  platform::Picture makerLogo_;
  platform::Picture statusColour_;
  platform::Picture statusMask_;
};

}  // namespace locker
