#pragma once

#include "platform/files/FolderItem.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Window.h"

#include <functional>
#include <string>

namespace cutter {

// What the windows standing over the main window read of it and ask of it,
// without knowing its class.
class MainWindowReach {
 public:
  virtual platform::Window& window() = 0;
  // The source file open in it; invalid while none is.
  virtual const platform::FolderItem& openSourceFile() const = 0;
  virtual double openSourceDuration() const = 0;
  virtual const std::string& openSourceBaseName() const = 0;
  virtual platform::PushButton& viewButton() = 0;
  virtual void showViewCaption() = 0;
  virtual void refreshSummary() = 0;

 protected:
  ~MainWindowReach() = default;
};

// How windows below the main window find it: the main window's layer hands in
// a finder, and the open main window (or nullptr) is what it returns.
MainWindowReach* openMainWindowReach();
platform::Window* openMainWindow();
void setMainWindowFinder(std::function<MainWindowReach*()> find);

}  // namespace cutter
