#pragma once

#include "locker/core/FlagScope.h"
#include "locker/mainwindow/MainWinTab.h"
#include "platform/core/Event.h"
#include "platform/core/Timer.h"
#include "platform/ui/SingleWindow.h"
#include "platform/ui/Window.h"

#include <array>
#include <memory>
#include <stdexcept>

namespace platform {
class ProgressBar;
class PushButton;
class StaticText;
class TabPanel;
}  // namespace platform

namespace locker {

class WindowActivity;

// The locker's one main window: the About, Protect, Log and Settings tabs, the
// time-out progress bar and the Quit button. Reach it with MainWin::instance(),
// which builds a new window after the last one closed. Every tab but About asks
// for the password before its content shows.
class MainWin : public platform::Window, public platform::SingleWindow<MainWin> {
 public:
  // Tabs of tabs.
  static constexpr int kAboutTab = 0;
  static constexpr int kProtectTab = 1;
  static constexpr int kLogTab = 2;
  static constexpr int kSettingsTab = 3;

  MainWin();
  ~MainWin() override;

  // Raised as each main window is built, before it opens: the program adds
  // the About, Protect, Log and Settings tabs with addTab.
  static inline platform::Event<void(MainWin&)> Built;

  // Puts the tab in the place of the tab panel's page `index`.
  void addTab(int index, std::unique_ptr<MainWinTab> tab);
  // The tab of that class; throws std::logic_error when the window has none.
  template <class Tab>
  Tab& tab() const {
    for (const std::unique_ptr<MainWinTab>& each : tabsByPage_) {
      if (auto* found = dynamic_cast<Tab*>(each.get())) return *found;
    }
    throw std::logic_error("the main window has no such tab");
  }

  // ---- Outcome of the password windows (each button writes all four, then
  // calls actOnPasswordWindows) ----
  bool promptCancelled = false;       // Cancel in the current-password prompt
  bool quitConfirmed = false;         // Enter in the prompt while it guarded a quit
  bool newPasswordCancelled = false;  // Cancel in the new-password window
  bool newPasswordSet = false;        // Set in the new-password window

  // ---- Window level ----
  platform::TabPanel* tabs = nullptr;
  platform::PushButton* quitButton = nullptr;
  platform::StaticText* timeoutStatusLabel = nullptr;  // "Timeout status:"
  platform::ProgressBar* timeoutProgress = nullptr;

  // ---- Timers (they run only while the window exists) ----
  platform::Timer stateTimer;        // 100 ms: captions, button states, return to About
  platform::Timer quitStateTimer;    // 10 ms: Quit disabled while the block screen is up
  platform::Timer aboutReturnTimer;  // 2 min single-shot: back to About

  // ---- Methods ----

  // Has every tab fill its controls from the application object's settings,
  // then asks for a new password when none is set. Lists are replaced, never
  // appended to.
  void doOpen();
  // Has every tab fill its switches: the part of the filling that
  // App::showFilledMainWindow also does.
  void fillSwitches();
  // True while the window fills its tabs from the settings: their handlers
  // ignore the changes a filling makes.
  bool filling() const { return filling_; }
  // Holds filling() true for a scope, then puts it back as it was, so that a
  // filling inside another leaves the outer one guarded.
  [[nodiscard]] FlagScope fillingScope() { return FlagScope(filling_, filling_); }
  // Carries out what the password windows reported in the four outcome flags.
  void actOnPasswordWindows();
  // Asks for the password when a protected tab is selected. A protected tab's
  // content stays hidden until the password has been accepted for it.
  void askPasswordForSelectedTab();
  // The password was accepted for the selected tab: its content shows.
  void unlockSelectedTab();
  // The close box: hides the program instead of ending it.
  void hideOnClose();
  static void showItemFollowsWindow(bool windowSeen);

  // ---- Handlers ----
  void tabs_Open();
  void tabs_Change();
  void stateTimer_Action();
  void quitStateTimer_Action();
  void aboutReturnTimer_Action();
  void quitButton_Action();
  bool FileQuit_Action();  // the window's handler of the menu item "FileQuit"

 private:
  void Layout();
  void createFrameControls();
  void bindEvents();
  void returnTimerStep();
  // The return to About counts time without input: any input restarts it.
  void restartReturnTimer();
  void applyTabGate();
  void fillFromSettings();
  void askForFirstPassword();

  // The window's own events.
  void Open_Event();
  bool CancelClose_Event(bool appQuitting);

  // The protected tab whose password was accepted; About needs none.
  int unlockedTab_ = kAboutTab;
  bool filling_ = false;
  // By the tab panel's page index.
  std::array<std::unique_ptr<MainWinTab>, 4> tabsByPage_;
  std::unique_ptr<WindowActivity> activity_;
};

}  // namespace locker
