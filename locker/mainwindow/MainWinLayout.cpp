// The main window's layout: the window, then every control in the order that
// sets the drawing order (a group box lies behind the controls in its frame).
#include "locker/launch/LogEntry.h"
#include "locker/mainwindow/AboutTab.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/WindowActivity.h"
#include "locker/windowbase/ControlFont.h"
#include "locker/windowbase/LockerMenuBar.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/EditField.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TabPanel.h"

#include <QString>
#include <QStringList>

#include <string_view>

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

platform::PushButton* button(platform::Container& on, const char* name, Rect frame,
                             const QString& caption, const QString& help) {
  auto* control = placeSystemControl<platform::PushButton>(on, name, frame, caption);
  control->SetHelpTag(help);
  return control;
}

platform::CheckBox* checkBox(platform::Container& on, const char* name, Rect frame,
                             const QString& caption, const QString& help) {
  auto* control = placeSystemControl<platform::CheckBox>(on, name, frame, caption);
  control->SetHelpTag(help);
  return control;
}

platform::EditField* editField(platform::Container& on, const char* name, Rect frame,
                               const QString& help) {
  auto* control = placeSystemControl<platform::EditField>(on, name, frame);
  control->SetHelpTag(help);
  return control;
}

void setTimer(platform::Timer& timer, int mode, int periodMs) {
  timer.SetPeriod(periodMs);
  timer.SetMode(mode);
}

}  // namespace

MainWin::MainWin() : platform::Window(mainWinDesign()) {
  Layout();
  createFrameControls();
  createLogControls();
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

void MainWin::createLogControls() {
  platform::Container& log = tabs->Page(kLogTab);
  logListBox = placeSystemControl<platform::ListBox>(log, "logListBox", Rect{30, 50, 360, 80},
                                                     static_cast<int>(LogEntry::kColumns.size()));
  // When holds the date and the time.
  logListBox->SetColumnWidths("135,80,65,*");
  logListBox->SetHasHeading(true);
  QStringList headings;
  for (std::string_view heading : LogEntry::kColumns)
    headings << QString::fromUtf8(heading.data(), static_cast<qsizetype>(heading.size()));
  logListBox->SetHeadings(headings);
  setControlFont(*logListBox, 10);
  clearLogButton =
      button(log, "clearLogButton", Rect{230, 140, 69, 20}, "Clear", "Click to clear the log");
  enableLogBox = checkBox(log, "enableLogBox", Rect{37, 140, 94, 20}, "Enable log",
                          "When clicked Vorsel will log events in the current session and allow "
                          "notification");
  setTimer(logListTimer, platform::Timer::kModeMultiple, 100);
  saveLogButton = button(log, "saveLogButton", Rect{309, 140, 69, 20}, "Save",
                         "Click to save the log to a text file");
  mailGroup = placeSystemControl<platform::GroupBox>(log, "mailGroup", Rect{30, 167, 360, 165});
  mailGroup->SetEnabled(false);
  sendToLabel = placeSystemControl<platform::StaticText>(log, "sendToLabel", Rect{40, 204, 80, 20},
                                                         QStringLiteral("Send to:"));
  portLabel = placeSystemControl<platform::StaticText>(log, "portLabel", Rect{300, 230, 38, 20},
                                                       QStringLiteral("Port:"));
  smtpServerLabel = placeSystemControl<platform::StaticText>(
      log, "smtpServerLabel", Rect{40, 230, 80, 20}, QStringLiteral("SMTP Server:"));
  usernameLabel = placeSystemControl<platform::StaticText>(
      log, "usernameLabel", Rect{40, 275, 80, 20}, QStringLiteral("Username:"));
  recipientsField = editField(log, "recipientsField", Rect{140, 203, 240, 22},
                              "Enter an e-mail address that you want the alerts to be sent to");
  smtpServerField = editField(log, "smtpServerField", Rect{140, 230, 150, 22},
                              "Enter your smtp server address here");
  portField =
      editField(log, "portField", Rect{335, 230, 45, 22}, "Use to change the default mail port");
  portField->SetText(QStringLiteral("25"));
  portField->SetAlignment(platform::TextAlign::Center);
  authenticateBox =
      checkBox(log, "authenticateBox", Rect{40, 254, 240, 20}, "Server requires authentication",
               "Click if your smtp server requires authentication");
  smtpUserField = editField(log, "smtpUserField", Rect{140, 275, 150, 22},
                            "Enter your user name if your smtp server requires authentication");
  smtpUserField->SetEnabled(false);
  smtpPasswordField =
      editField(log, "smtpPasswordField", Rect{140, 300, 150, 22},
                "Enter your user password if your smtp server requires authentication");
  smtpPasswordField->SetPassword(true);
  smtpPasswordField->SetEnabled(false);
  passwordLabel = placeSystemControl<platform::StaticText>(
      log, "passwordLabel", Rect{40, 301, 80, 20}, QStringLiteral("Password:"));
  mailOnBox = checkBox(log, "mailOnBox", Rect{37, 177, 102, 20}, "Notify when:",
                       "When clicked Vorsel will e-mail selected log events in the current "
                       "session");
  mailOnLockBox = checkBox(log, "mailOnLockBox", Rect{140, 177, 78, 20}, "Locked",
                           "When clicked Vorsel will notify locking events by e-mail");
  mailOnQuitBox = checkBox(log, "mailOnQuitBox", Rect{325, 177, 53, 20}, "Quit",
                           "When clicked, the entire log will be sent by e-mail every time Vorsel "
                           "is quit");
  mailOnUnlockBox = checkBox(log, "mailOnUnlockBox", Rect{230, 177, 86, 20}, "Unlocked",
                             "When clicked Vorsel will notify unlocking events by e-mail");
  setTimer(quitMailTimer, platform::Timer::kModeOff, 500);
  setMailButton = new platform::PushButton(log, QStringLiteral("setMailButton"),
                                           Rect{309, 300, 69, 20}, QStringLiteral("Set"));
  setMailButton->SetEnabled(false);
}

void MainWin::addTab(int index, std::unique_ptr<MainWinTab> tab) {
  tabsByPage_.at(static_cast<std::size_t>(index)) = std::move(tab);
}

}  // namespace locker
