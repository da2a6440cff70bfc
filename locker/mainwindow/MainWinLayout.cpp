// The main window's layout: the window, then every control in the order that
// sets the drawing order (a group box lies behind the controls in its frame).
#include "locker/app/App.h"
#include "locker/app/MenuBar1.h"
#include "locker/app/Pictures.h"
#include "locker/lists/ProtectTab.h"
#include "locker/mainwindow/ControlFont.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/WindowActivity.h"
#include "locker/settings/SettingsTabs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/EditField.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TabPanel.h"

#include <QColor>

namespace locker {
namespace {

using platform::Rect;

// The maker's address and notice on the About tab.
const char* const kMakerAddress = "www.talvenor.com";
const char* const kMakerNotice = "Copyright Talvenor Limited. All rights reserved.";

platform::WindowDesign mainWinDesign() {
  // A window built while the locker keeps its main window hidden stays hidden.
  return {.title = QStringLiteral("Vorsel"),
          .width = 420,
          .height = 420,
          .placement = platform::Placement::MainScreenCentred,
          .visible = !App::instance().ishiding,
          .closeButton = true,
          .minimizeButton = true,
          .maximizeButton = false,
          .resizable = false};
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

// A one-column list without heading, as the lock and ignore lists are.
platform::ListBox* appList(platform::Container& on, const char* name, Rect frame,
                           const QString& help) {
  auto* control = placeSystemControl<platform::ListBox>(on, name, frame, 1);
  control->SetHasHeading(false);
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
  CreateControls0();
  CreateControls1();
  bindEvents();
  bindProtectTab(*this);
  bindSettingsAndLogTabs(*this);
  // A saved change shows at once in a window that is shown.
  App::instance().SettingsSaved = [this] {
    if (!App::instance().ishiding) Refresh();
  };
}

MainWin::~MainWin() { App::instance().SettingsSaved = nullptr; }

void MainWin::Layout() { SetMenuBar(&MenuBar1()); }

void MainWin::CreateControls0() {
  TabPanel1 = placeSystemControl<platform::TabPanel>(
      *this, "TabPanel1", Rect{20, 20, 380, 320},
      QStringList{QStringLiteral("About"), QStringLiteral("Protect"), QStringLiteral("Log"),
                  QStringLiteral("Settings")});
  platform::Container& about = TabPanel1->Page(kAboutTab);
  platform::Container& protect = TabPanel1->Page(kProtectTab);
  platform::Container& log = TabPanel1->Page(kLogTab);
  platform::Container& settings = TabPanel1->Page(kSettingsTab);

  GroupBox5 = placeSystemControl<platform::GroupBox>(protect, "GroupBox5", Rect{30, 46, 360, 80});
  setTimer(Timer1, platform::Timer::kModeMultiple, 100);
  PBQuit = button(*this, "PBQuit", Rect{309, 381, 69, 20}, "Quit", "Click to quit Vorsel");
  GroupBox1 = placeSystemControl<platform::GroupBox>(protect, "GroupBox1", Rect{27, 132, 170, 170},
                                                     "Locked");
  BlockList =
      appList(protect, "BlockList", Rect{37, 162, 150, 100}, "The list of locked applications");
  PBRemoveLocked = button(protect, "PBRemoveLocked", Rect{120, 272, 69, 20}, "Remove",
                          "Click to remove the locked application in 'Add locks' mode");
  PBRemoveLocked->SetEnabled(false);
  GroupBox2 = placeSystemControl<platform::GroupBox>(protect, "GroupBox2", Rect{220, 132, 170, 170},
                                                     "Ignored");
  IgnoreList =
      appList(protect, "IgnoreList", Rect{230, 162, 150, 100}, "The list of ignored applications");
  CheckBox1 = checkBox(settings, "CheckBox1", Rect{40, 60, 149, 20}, "Start Vorsel at login",
                       "Ticked starts Vorsel at login");
  PBLock = button(protect, "PBLock", Rect{37, 272, 69, 20}, "Add",
                  "Click to lock the current application in 'Add locks' mode");
  PBIgnore = button(protect, "PBIgnore", Rect{230, 272, 69, 20}, "Add",
                    "Click to ignore the current application in 'Add locks' mode");
  PBRemoveIgnored = button(protect, "PBRemoveIgnored", Rect{313, 272, 69, 20}, "Remove",
                           "Click to remove the ignored application in 'Add locks' mode");
  PBRemoveIgnored->SetEnabled(false);
  CheckBox3 = checkBox(settings, "CheckBox3", Rect{40, 150, 150, 20}, "Disable Locks",
                       "Ticked disables Vorsel without quitting");
  PBSetPass = button(settings, "PBSetPass", Rect{40, 300, 120, 20}, "Change Password",
                     "Click to change the password");
  GroupBox4 = placeSystemControl<platform::GroupBox>(about, "GroupBox4", Rect{60, 60, 300, 90});

  VersionText = placeSystemControl<platform::StaticText>(
      about, "VersionText", Rect{76, 71, 260, 20}, QStringLiteral("Version: "));
  setControlFont(*VersionText, 10, QStringLiteral("Times New Roman"));
  VersionText->SetHelpTag("Current Vorsel version number");

  StaticText1 = placeSystemControl<platform::StaticText>(
      about, "StaticText1", Rect{60, 162, 300, 30}, QStringLiteral("Vorsel OSX"));
  setControlFont(*StaticText1, 18);
  StaticText1->SetAlignment(platform::TextAlign::Center);

  Canvas1 = placeSystemControl<platform::Canvas>(about, "Canvas1", Rect{178, 196, 64, 64});
  Canvas1->SetBackdrop(KebIcon64bw());

  StaticText2 = placeSystemControl<platform::StaticText>(
      about, "StaticText2", Rect{110, 272, 200, 30}, QStringLiteral("Talvenor Limited"));
  setControlFont(*StaticText2, 20, QStringLiteral("Times"));
  StaticText2->SetAlignment(platform::TextAlign::Center);
  StaticText2->SetTextColor(QColor(0x91, 0x91, 0x91));

  StaticText6 = placeSystemControl<platform::StaticText>(
      about, "StaticText6", Rect{120, 297, 180, 20}, QString::fromLatin1(kMakerAddress));
  setControlFont(*StaticText6, 12, QStringLiteral("Times"), true);
  StaticText6->SetAlignment(platform::TextAlign::Center);
  StaticText6->SetTextColor(QColor(0x00, 0x00, 0xFF));
  StaticText6->SetHelpTag("Click to visit Talvenor Ltd's web site. Requires internet connection.");

  StaticText4 = placeSystemControl<platform::StaticText>(
      about, "StaticText4", Rect{110, 317, 200, 20}, QString::fromLatin1(kMakerNotice));
  setControlFont(*StaticText4, 10, QStringLiteral("Times"));
  StaticText4->SetAlignment(platform::TextAlign::Center);
  StaticText4->SetTextColor(QColor(0x7F, 0x7F, 0x7F));

  setTimer(logotime, platform::Timer::kModeMultiple, 5000);
  setTimer(Timer2, platform::Timer::kModeMultiple, 10);
  CheckBox2 = checkBox(protect, "CheckBox2", Rect{40, 95, 174, 20},
                       "Lock/Ignore by launch:", "When ticked this enables the addition of locks.");
  CheckBox4 = checkBox(settings, "CheckBox4", Rect{40, 120, 150, 20}, "Protect Vorsel",
                       "Ticked blocks Activity Monitor and Terminal applications");
  CheckBox5 = checkBox(settings, "CheckBox5", Rect{40, 90, 150, 20}, "Hide at launch",
                       "Ticked automatically hides Vorsel at launch.\r");
  setTimer(Tabtimer, platform::Timer::kModeOff, 120000);
  CheckBox6 = checkBox(protect, "CheckBox6", Rect{36, 310, 171, 20}, "Lock all applications",
                       "When ticked this locks all applications, except Vorsel and any you have "
                       "added to the ignored list.");

  LogList = placeSystemControl<platform::ListBox>(log, "LogList", Rect{30, 50, 360, 80}, 4);
  // When holds the date and the time.
  LogList->SetColumnWidths("135,80,65,*");
  LogList->SetHasHeading(true);
  LogList->SetHeadings({"When", "What", "By", "Action"});
  setControlFont(*LogList, 10);

  PBClearLog = button(log, "PBClearLog", Rect{230, 140, 69, 20}, "Clear", "Click to clear the log");
  CheckBox7 = checkBox(log, "CheckBox7", Rect{37, 140, 94, 20}, "Enable log",
                       "When clicked Vorsel will log events in the current session and allow "
                       "notification");
  setTimer(Timer3, platform::Timer::kModeMultiple, 100);
  PBSaveLog = button(log, "PBSaveLog", Rect{309, 140, 69, 20}, "Save",
                     "Click to save the log to a text file");

  PopupMenu1 =
      placeSystemControl<platform::PopupMenu>(protect, "PopupMenu1", Rect{200, 95, 180, 20});
  PopupMenu1->AddRow(QStringLiteral("Empty"));
  PopupMenu1->SetListIndex(0);
  PopupMenu1->SetHelpTag("Populates with manually launched applications.");

  CheckBox9 = new platform::CheckBox(settings, QStringLiteral("CheckBox9"), Rect{40, 180, 149, 20},
                                     QStringLiteral("Timeout idle locks"));
  CheckBox9->SetHelpTag("Ticked turns timing out on, unclicked turns it off.");

  Slider1 = new platform::Slider(settings, QStringLiteral("Slider1"), Rect{260, 185, 120, 16});
  Slider1->SetMinimum(1);
  Slider1->SetMaximum(60);
  Slider1->SetValue(1);
  Slider1->SetLineStep(1);
  Slider1->SetPageStep(5);
  Slider1->SetLiveScroll(false);
  Slider1->SetEnabled(false);
  Slider1->SetHelpTag("Select the timeout period to a maximum of one hour.");

  TimeOutText = new platform::StaticText(settings, QStringLiteral("TimeOutText"),
                                         Rect{202, 180, 54, 20}, QStringLiteral("1 mins"));

  PBApplist = new platform::PushButton(protect, QStringLiteral("PBApplist"), Rect{297, 60, 80, 20},
                                       QStringLiteral("List"));
  PBApplist->SetHelpTag("Press to search for applications in all locations. Locks only.");

  ProgressBar1 =
      new platform::ProgressBar(*this, QStringLiteral("ProgressBar1"), Rect{128, 352, 250, 20});
  ProgressBar1->SetMaximum(100);
  ProgressBar1->SetValue(0);
  ProgressBar1->SetHelpTag("Time remaining before timing out.");
}

void MainWin::CreateControls1() {
  platform::Container& protect = TabPanel1->Page(kProtectTab);
  platform::Container& log = TabPanel1->Page(kLogTab);

  setTimer(secondtimer, platform::Timer::kModeMultiple, 1000);

  StaticText7 = placeSystemControl<platform::StaticText>(
      *this, "StaticText7", Rect{37, 352, 100, 20}, QStringLiteral("Timeout status:"));
  setControlFont(*StaticText7, 10);

  PBBrowse = new platform::PushButton(protect, QStringLiteral("PBBrowse"), Rect{40, 60, 80, 20},
                                      QStringLiteral("Browse"));
  PBBrowse->SetHelpTag("Press to browse for any application which can be locked or ignored.");

  SendGroup = placeSystemControl<platform::GroupBox>(log, "SendGroup", Rect{30, 167, 360, 165});
  SendGroup->SetEnabled(false);
  StaticText8 = placeSystemControl<platform::StaticText>(log, "StaticText8", Rect{40, 204, 80, 20},
                                                         QStringLiteral("Send to:"));
  StaticText9 = placeSystemControl<platform::StaticText>(log, "StaticText9", Rect{300, 230, 38, 20},
                                                         QStringLiteral("Port:"));
  StaticText10 = placeSystemControl<platform::StaticText>(
      log, "StaticText10", Rect{40, 230, 80, 20}, QStringLiteral("SMTP Server:"));
  StaticText11 = placeSystemControl<platform::StaticText>(
      log, "StaticText11", Rect{40, 275, 80, 20}, QStringLiteral("Username:"));
  ToAddressfld = editField(log, "ToAddressfld", Rect{140, 203, 240, 22},
                           "Enter an e-mail address that you want the alerts to be sent to");
  smtpFld =
      editField(log, "smtpFld", Rect{140, 230, 150, 22}, "Enter your smtp server address here");
  PortFld =
      editField(log, "PortFld", Rect{335, 230, 45, 22}, "Use to change the default mail port");
  PortFld->SetText(QStringLiteral("25"));
  PortFld->SetAlignment(platform::TextAlign::Center);
  authenticateBox =
      checkBox(log, "authenticateBox", Rect{40, 254, 240, 20}, "Server requires authentication",
               "Click if your smtp server requires authentication");
  usernameFld = editField(log, "usernameFld", Rect{140, 275, 150, 22},
                          "Enter your user name if your smtp server requires authentication");
  usernameFld->SetEnabled(false);
  passwordFld = editField(log, "passwordFld", Rect{140, 300, 150, 22},
                          "Enter your user password if your smtp server requires authentication");
  passwordFld->SetPassword(true);
  passwordFld->SetEnabled(false);
  StaticText12 = placeSystemControl<platform::StaticText>(
      log, "StaticText12", Rect{40, 301, 80, 20}, QStringLiteral("Password:"));
  sendlogbox = checkBox(log, "sendlogbox", Rect{37, 177, 102, 20}, "Notify when:",
                        "When clicked Vorsel will e-mail selected log events in the current "
                        "session");
  locklogbox = checkBox(log, "locklogbox", Rect{140, 177, 78, 20}, "Locked",
                        "When clicked Vorsel will notify locking events by e-mail");
  quitlogbox = checkBox(log, "quitlogbox", Rect{325, 177, 53, 20}, "Quit",
                        "When clicked, the entire log will be sent by e-mail every time Vorsel "
                        "is quit");
  unlocklogbox = checkBox(log, "unlocklogbox", Rect{230, 177, 86, 20}, "Unlocked",
                          "When clicked Vorsel will notify unlocking events by e-mail");
  setTimer(Quittimer, platform::Timer::kModeOff, 500);
  PBSetLog = new platform::PushButton(log, QStringLiteral("PBSetLog"), Rect{309, 300, 69, 20},
                                      QStringLiteral("Set"));
  PBSetLog->SetEnabled(false);
}

}  // namespace locker
