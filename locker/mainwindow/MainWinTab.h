#pragma once

namespace locker {

// One tab of the main window. It owns the controls on its page and their
// handlers; the window, the frame around the tabs, reaches each only through
// these calls.
class MainWinTab {
 public:
  MainWinTab() = default;
  MainWinTab(const MainWinTab&) = delete;
  MainWinTab& operator=(const MainWinTab&) = delete;
  virtual ~MainWinTab() = default;

  // Every control from the settings, as the window opens. The window's
  // filling() is true meanwhile, so the tab's handlers ignore what this changes.
  virtual void fillFromSettings() {}
  // The switches alone, also when the hidden window is shown again.
  virtual void fillSwitches() {}
  // Every 100 ms: captions and states that follow what other code changed.
  virtual void refreshState() {}
};

}  // namespace locker
