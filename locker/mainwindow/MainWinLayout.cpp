// The main window's layout: the window, then every control in the order that
// sets the drawing order (a group box lies behind the controls in its frame).
#include "locker/mainwindow/AboutTab.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/PageControls.h"
#include "locker/mainwindow/WindowActivity.h"
#include "locker/windowbase/ControlFont.h"
#include "locker/windowbase/LockerMenuBar.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Slider.h"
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
          .visible = !LockerProgram::current().mainWindowHidden,
          .closeButton = true,
          .minimizeButton = true,
          .maximizeButton = false,
          .resizable = false,
          .tabsInLayoutOrder = true};
}

// A one-column list without heading, as the lock and ignore lists are.
platform::ListBox* appList(platform::Container& on, const char* name, Rect frame,
                           const QString& help) {
  auto* control = placeSystemControl<platform::ListBox>(on, name, frame, 1);
  control->SetHasHeading(false);
  control->SetHelpTag(help);
  return control;
}

}  // namespace

MainWin::MainWin() : platform::Window(mainWinDesign()) {
  Layout();
  createFrameControls();
  createProtectControls();
  createSettingsControls();
  bindEvents();
  Built(*this);
  // A saved change shows at once in a window that is shown.
  QObject::connect(&LockerProgram::current().settings(), &Settings::saved, this, [this] {
    if (!LockerProgram::current().mainWindowHidden) Refresh();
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
  addTab(kAboutTab, std::make_unique<AboutTab>(tabs->Page(kAboutTab)));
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

void MainWin::createProtectControls() {
  platform::Container& protect = tabs->Page(kProtectTab);
  addGroup = placeSystemControl<platform::GroupBox>(protect, "addGroup", Rect{30, 46, 360, 80});
  lockedGroup = placeSystemControl<platform::GroupBox>(protect, "lockedGroup",
                                                       Rect{27, 132, 170, 170}, "Locked");
  lockListBox =
      appList(protect, "lockListBox", Rect{37, 162, 150, 100}, "The list of locked applications");
  removeLockedButton = button(protect, "removeLockedButton", Rect{120, 272, 69, 20}, "Remove",
                              "Click to remove the locked application in 'Add locks' mode");
  removeLockedButton->SetEnabled(false);
  ignoredGroup = placeSystemControl<platform::GroupBox>(protect, "ignoredGroup",
                                                        Rect{220, 132, 170, 170}, "Ignored");
  ignoreListBox = appList(protect, "ignoreListBox", Rect{230, 162, 150, 100},
                          "The list of ignored applications");
  lockButton = button(protect, "lockButton", Rect{37, 272, 69, 20}, "Add",
                      "Click to lock the current application in 'Add locks' mode");
  ignoreButton = button(protect, "ignoreButton", Rect{230, 272, 69, 20}, "Add",
                        "Click to ignore the current application in 'Add locks' mode");
  removeIgnoredButton = button(protect, "removeIgnoredButton", Rect{313, 272, 69, 20}, "Remove",
                               "Click to remove the ignored application in 'Add locks' mode");
  removeIgnoredButton->SetEnabled(false);
  byLaunchBox =
      checkBox(protect, "byLaunchBox", Rect{40, 95, 174, 20},
               "Lock/Ignore by launch:", "When ticked this enables the addition of locks.");
  lockAllBox = checkBox(protect, "lockAllBox", Rect{36, 310, 171, 20}, "Lock all applications",
                        "When ticked this locks all applications, except Vorsel and any you have "
                        "added to the ignored list.");
  launchOffers =
      placeSystemControl<platform::PopupMenu>(protect, "launchOffers", Rect{200, 95, 180, 20});
  launchOffers->AddRow(QStringLiteral("Empty"));
  launchOffers->SetListIndex(0);
  launchOffers->SetHelpTag("Populates with manually launched applications.");
  finderButton = new platform::PushButton(protect, QStringLiteral("finderButton"),
                                          Rect{297, 60, 80, 20}, QStringLiteral("List"));
  finderButton->SetHelpTag("Press to search for applications in all locations. Locks only.");
  browseButton = new platform::PushButton(protect, QStringLiteral("browseButton"),
                                          Rect{40, 60, 80, 20}, QStringLiteral("Browse"));
  browseButton->SetHelpTag("Press to browse for any application which can be locked or ignored.");
}

void MainWin::createSettingsControls() {
  platform::Container& settings = tabs->Page(kSettingsTab);
  startAtLoginBox = checkBox(settings, "startAtLoginBox", Rect{40, 60, 149, 20},
                             "Start Vorsel at login", "Ticked starts Vorsel at login");
  disableLocksBox = checkBox(settings, "disableLocksBox", Rect{40, 150, 150, 20}, "Disable Locks",
                             "Ticked disables Vorsel without quitting");
  changePasswordButton = button(settings, "changePasswordButton", Rect{40, 300, 120, 20},
                                "Change Password", "Click to change the password");
  protectBox = checkBox(settings, "protectBox", Rect{40, 120, 150, 20}, "Protect Vorsel",
                        "Ticked blocks Activity Monitor and Terminal applications");
  hideAtLaunchBox = checkBox(settings, "hideAtLaunchBox", Rect{40, 90, 150, 20}, "Hide at launch",
                             "Ticked automatically hides Vorsel at launch.\r");
  idleLockBox =
      new platform::CheckBox(settings, QStringLiteral("idleLockBox"), Rect{40, 180, 149, 20},
                             QStringLiteral("Timeout idle locks"));
  idleLockBox->SetHelpTag("Ticked turns timing out on, unclicked turns it off.");
  timeoutSlider =
      new platform::Slider(settings, QStringLiteral("timeoutSlider"), Rect{260, 185, 120, 16});
  timeoutSlider->SetMinimum(1);
  timeoutSlider->SetMaximum(60);
  timeoutSlider->SetValue(1);
  timeoutSlider->SetLineStep(1);
  timeoutSlider->SetPageStep(5);
  timeoutSlider->SetLiveScroll(false);
  timeoutSlider->SetEnabled(false);
  timeoutSlider->SetHelpTag("Select the timeout period to a maximum of one hour.");
  timeoutMinutesText = new platform::StaticText(settings, QStringLiteral("timeoutMinutesText"),
                                                Rect{202, 180, 54, 20}, QStringLiteral("1 mins"));
  setTimer(timeoutProgressTimer, platform::Timer::kModeMultiple, 1000);
}

void MainWin::addTab(int index, std::unique_ptr<MainWinTab> tab) {
  tabsByPage_.at(static_cast<std::size_t>(index)) = std::move(tab);
}

}  // namespace locker
