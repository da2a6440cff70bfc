// The main window's layout: the window and the frame around its tabs; each tab
// places its own controls.
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/PageControls.h"
#include "locker/mainwindow/WindowActivity.h"
#include "locker/windowbase/ControlFont.h"
#include "locker/windowbase/LockerMenuBar.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TabPanel.h"

#include <QString>
#include <QStringList>

namespace locker {
namespace {

using platform::Rect;

platform::WindowDesign mainWinDesign() {
  // A window built while the locker keeps its main window hidden stays hidden.
  return {.title = QStringLiteral("Vorsel"),
          .width = 420,
          .height = 420,
          .placement = platform::Placement::MainScreenCentred,
          .visible = !LockerProgram::current().mainWindowHidden(),
          .closeButton = true,
          .minimizeButton = true,
          .maximizeButton = false,
          .resizable = false,
          .tabsInLayoutOrder = true};
}

}  // namespace

MainWin::MainWin() : platform::Window(mainWinDesign()) {
  Layout();
  createFrameControls();
  bindEvents();
  Built(*this);
  // A saved change shows at once in a window that is shown.
  QObject::connect(&LockerProgram::current().settings(), &Settings::saved, this, [this] {
    if (!LockerProgram::current().mainWindowHidden()) Refresh();
  });
}

MainWin::~MainWin() = default;

void MainWin::Layout() { SetMenuBar(&lockerMenuBar()); }

// The frame around the tabs: the tab panel, Quit, the time-out status and the
// window's own timers.
void MainWin::createFrameControls() {
  tabs = placeSystemControl<platform::TabPanel>(
      *this, "tabs", Rect{20, 20, 380, 320},
      QStringList{QStringLiteral("About"), QStringLiteral("Protect"), QStringLiteral("Log"),
                  QStringLiteral("Settings")});
  setTimer(stateTimer, platform::Timer::kModeMultiple, 100);
  quitButton = button(*this, "quitButton", Rect{309, 381, 69, 20}, "Quit", "Click to quit Vorsel");
  setTimer(quitStateTimer, platform::Timer::kModeMultiple, 10);
  setTimer(aboutReturnTimer, platform::Timer::kModeOff, 120000);
  timeoutProgress =
      new platform::ProgressBar(*this, QStringLiteral("timeoutProgress"), Rect{128, 352, 250, 20});
  timeoutProgress->SetMaximum(100);
  timeoutProgress->SetValue(0);
  timeoutProgress->SetHelpTag("Time remaining before timing out.");
  timeoutStatusLabel = placeSystemControl<platform::StaticText>(
      *this, "timeoutStatusLabel", Rect{37, 352, 100, 20}, QStringLiteral("Timeout status:"));
  setControlFont(*timeoutStatusLabel, 10);
}

void MainWin::addTab(int index, std::unique_ptr<MainWinTab> tab) {
  tabsByPage_.at(static_cast<std::size_t>(index)) = std::move(tab);
}

}  // namespace locker
