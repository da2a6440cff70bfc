#include "Fixture.h"

#include "locker/tabs/AboutTab.h"
#include "locker/tabs/LogTab.h"
#include "locker/tabs/ProtectTab.h"
#include "locker/tabs/SettingsTab.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/StatusItem.h"
#include "platform/ui/TabPanel.h"
#include "tests/locker/support/UserSteps.h"
#include "tests/support/KeyboardFocus.h"

#include <QDate>
#include <QFontMetrics>
#include <QLocale>
#include <QTime>

namespace {

using locker::MainWin;
using mainwintest::MainWinTest;
using platform::Timer;

constexpr int kWindowLevel = -1;
const char* const kAny = "*";  // not checked

struct Placed {
  const char* name;
  int page;
  int left, top, width, height;
  const char* text;
  const char* help;
};

// Every control by name: where it lies, on which page, what it reads.
const Placed kControls[] = {
    {"tabs", kWindowLevel, 20, 20, 380, 320, kAny, ""},
    {"quitButton", kWindowLevel, 309, 381, 69, 20, "Quit", "Click to quit Vorsel"},
    {"timeoutStatusLabel", kWindowLevel, 37, 352, 100, 20, "Timeout status:", ""},
    {"timeoutProgress", kWindowLevel, 128, 352, 250, 20, kAny, "Time remaining before timing out."},
    {"versionGroup", 0, 60, 60, 300, 90, "", ""},
    {"versionText", 0, 76, 71, 260, 20, "Version: 2.1.0", "Current Vorsel version number"},
    {"productNameText", 0, 60, 162, 300, 30, "Vorsel OSX", ""},
    {"logoCanvas", 0, 178, 196, 64, 64, kAny, ""},
    {"makerNameText", 0, 110, 272, 200, 30, "Talvenor Limited", ""},
    {"makerWebText", 0, 120, 297, 180, 20, kAny,
     "Click to visit Talvenor Ltd's web site. Requires internet connection."},
    {"makerNoticeText", 0, 110, 317, 200, 20, kAny, ""},
    {"addGroup", 1, 30, 46, 360, 80, "", ""},
    {"browseButton", 1, 40, 60, 80, 20, "Browse",
     "Press to browse for any application which can be locked or ignored."},
    {"finderButton", 1, 297, 60, 80, 20, "List",
     "Press to search for applications in all locations. Locks only."},
    {"byLaunchBox", 1, 40, 95, 174, 20,
     "Lock/Ignore by launch:", "When ticked this enables the addition of locks."},
    {"launchOffers", 1, 200, 95, 180, 20, "Empty",
     "Populates with manually launched applications."},
    {"lockedGroup", 1, 27, 132, 170, 170, kAny, ""},
    {"lockListBox", 1, 37, 162, 150, 100, kAny, "The list of locked applications"},
    {"lockButton", 1, 37, 272, 69, 20, "Add",
     "Click to lock the current application in 'Add locks' mode"},
    {"removeLockedButton", 1, 120, 272, 69, 20, "Remove",
     "Click to remove the locked application in 'Add locks' mode"},
    {"ignoredGroup", 1, 220, 132, 170, 170, kAny, ""},
    {"ignoreListBox", 1, 230, 162, 150, 100, kAny, "The list of ignored applications"},
    {"ignoreButton", 1, 230, 272, 69, 20, "Add",
     "Click to ignore the current application in 'Add locks' mode"},
    {"removeIgnoredButton", 1, 313, 272, 69, 20, "Remove",
     "Click to remove the ignored application in 'Add locks' mode"},
    {"lockAllBox", 1, 36, 310, 171, 20, "Lock all applications",
     "When ticked this locks all applications, except Vorsel and any you have added to the "
     "ignored list."},
    {"logListBox", 2, 30, 50, 360, 80, kAny, ""},
    {"enableLogBox", 2, 37, 140, 94, 20, "Enable log",
     "When clicked Vorsel will log events in the current session and allow notification"},
    {"clearLogButton", 2, 230, 140, 69, 20, "Clear", "Click to clear the log"},
    {"saveLogButton", 2, 309, 140, 69, 20, "Save", "Click to save the log to a text file"},
    {"mailGroup", 2, 30, 167, 360, 165, "", ""},
    {"mailOnBox", 2, 37, 177, 102, 20,
     "Notify when:", "When clicked Vorsel will e-mail selected log events in the current session"},
    {"mailOnLockBox", 2, 140, 177, 78, 20, "Locked",
     "When clicked Vorsel will notify locking events by e-mail"},
    {"mailOnUnlockBox", 2, 230, 177, 86, 20, "Unlocked",
     "When clicked Vorsel will notify unlocking events by e-mail"},
    {"mailOnQuitBox", 2, 325, 177, 53, 20, "Quit",
     "When clicked, the entire log will be sent by e-mail every time Vorsel is quit"},
    {"sendToLabel", 2, 40, 204, 80, 20, "Send to:", ""},
    {"recipientsField", 2, 140, 203, 240, 22, kAny,
     "Enter an e-mail address that you want the alerts to be sent to"},
    {"smtpServerLabel", 2, 40, 230, 80, 20, "SMTP Server:", ""},
    {"smtpServerField", 2, 140, 230, 150, 22, kAny, "Enter your smtp server address here"},
    {"portLabel", 2, 300, 230, 38, 20, "Port:", ""},
    {"portField", 2, 335, 230, 45, 22, kAny, "Use to change the default mail port"},
    {"authenticateBox", 2, 40, 254, 240, 20, "Server requires authentication",
     "Click if your smtp server requires authentication"},
    {"usernameLabel", 2, 40, 275, 80, 20, "Username:", ""},
    {"smtpUserField", 2, 140, 275, 150, 22, kAny,
     "Enter your user name if your smtp server requires authentication"},
    {"passwordLabel", 2, 40, 301, 80, 20, "Password:", ""},
    {"smtpPasswordField", 2, 140, 300, 150, 22, kAny,
     "Enter your user password if your smtp server requires authentication"},
    {"setMailButton", 2, 309, 300, 69, 20, "Set", ""},
    {"startAtLoginBox", 3, 40, 60, 149, 20, "Start Vorsel at login",
     "Ticked starts Vorsel at login"},
    {"hideAtLaunchBox", 3, 40, 90, 150, 20, "Hide at launch",
     "Ticked automatically hides Vorsel at launch.\r"},
    {"protectBox", 3, 40, 120, 150, 20, "Protect Vorsel",
     "Ticked blocks Activity Monitor and Terminal applications"},
    {"disableLocksBox", 3, 40, 150, 150, 20, "Disable Locks",
     "Ticked disables Vorsel without quitting"},
    {"idleLockBox", 3, 40, 180, 149, 20, "Timeout idle locks",
     "Ticked turns timing out on, unclicked turns it off."},
    {"timeoutMinutesText", 3, 202, 180, 54, 20, "1 mins", ""},
    {"timeoutSlider", 3, 260, 185, 120, 16, kAny,
     "Select the timeout period to a maximum of one hour."},
    {"changePasswordButton", 3, 40, 300, 120, 20, "Change Password",
     "Click to change the password"},
};

QString textOf(const platform::Control& control) {
  if (auto* c = dynamic_cast<const platform::PushButton*>(&control)) return c->Caption();
  if (auto* c = dynamic_cast<const platform::CheckBox*>(&control)) return c->Caption();
  if (auto* c = dynamic_cast<const platform::StaticText*>(&control)) return c->Text();
  if (auto* c = dynamic_cast<const platform::GroupBox*>(&control)) return c->Caption();
  if (auto* c = dynamic_cast<const platform::EditField*>(&control)) return c->Text();
  if (auto* c = dynamic_cast<const platform::PopupMenu*>(&control)) return c->Text();
  return {};
}

using LayoutTest = MainWinTest;

TEST_F(LayoutTest, EveryControlLiesWhereItsNameSays) {
  MainWin& win = mainWin();
  for (const Placed& row : kControls) {
    SCOPED_TRACE(row.name);
    platform::Control* control = win.FindControl(QString::fromLatin1(row.name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Left(), row.left);
    EXPECT_EQ(control->Top(), row.top);
    EXPECT_EQ(control->Width(), row.width);
    EXPECT_EQ(control->Height(), row.height);
    if (QLatin1String(row.text) != QLatin1String(kAny)) {
      EXPECT_EQ(textOf(*control), row.text);
    }
    EXPECT_EQ(control->HelpTag(), QString::fromLatin1(row.help));
    for (int page = 0; page < win.tabs->PageCount(); ++page) {
      const bool onPage = win.tabs->Page(page).containerWidget()->isAncestorOf(control->qtWidget());
      EXPECT_EQ(onPage, page == row.page) << "page " << page;
    }
  }
}

TEST_F(LayoutTest, AFreshWindowStartsOnAboutWithItsTimers) {
  MainWin& win = mainWin();
  locker::SettingsTab& settingsTab = win.tab<locker::SettingsTab>();
  locker::LogTab& logTab = win.tab<locker::LogTab>();
  EXPECT_EQ(win.Title(), "Vorsel");
  EXPECT_EQ(win.Width(), 420);
  EXPECT_EQ(win.Height(), 420);
  EXPECT_EQ(win.minimumSize(), win.maximumSize()) << "the window cannot be resized";
  EXPECT_TRUE(win.Visible());
  EXPECT_EQ(win.tabs->Value(), MainWin::kAboutTab);
  EXPECT_EQ(win.tabs->PageCount(), 4);
  EXPECT_EQ(win.tabs->Caption(3), "Settings");
  EXPECT_TRUE(win.quitButton->Enabled());
  EXPECT_EQ(win.timeoutProgress->Value(), 0);
  // The time-out slider's Open sets the bar to its length in seconds (one minute).
  EXPECT_EQ(win.timeoutProgress->Maximum(), 60);

  struct TimerState {
    const char* name;
    const Timer& timer;
    int mode;
    int period;
  };
  const TimerState timers[] = {
      {"stateTimer", win.stateTimer, Timer::kModeMultiple, 100},
      {"logoTimer", win.tab<locker::AboutTab>().logoTimer, Timer::kModeMultiple, 5000},
      {"quitStateTimer", win.quitStateTimer, Timer::kModeMultiple, 10},
      {"aboutReturnTimer", win.aboutReturnTimer, Timer::kModeOff, 120000},
      {"logListTimer", logTab.logListTimer, Timer::kModeMultiple, 100},
      {"timeoutProgressTimer", settingsTab.timeoutProgressTimer, Timer::kModeMultiple, 1000},
      {"quitMailTimer", logTab.quitMailTimer, Timer::kModeOff, 500},
  };
  for (const TimerState& t : timers) {
    EXPECT_EQ(t.timer.Mode(), t.mode) << t.name;
    EXPECT_EQ(t.timer.Period(), t.period) << t.name;
  }
}

TEST_F(LayoutTest, ControlsStartAsLaidOut) {
  MainWin& win = mainWin();
  locker::ProtectTab& protect = win.tab<locker::ProtectTab>();
  locker::SettingsTab& settingsTab = win.tab<locker::SettingsTab>();
  locker::LogTab& logTab = win.tab<locker::LogTab>();
  EXPECT_EQ(protect.lockListBox->ListCount(), 0);
  EXPECT_EQ(protect.ignoreListBox->ListCount(), 0);
  EXPECT_FALSE(protect.lockListBox->HasHeading());
  EXPECT_FALSE(protect.removeLockedButton->Enabled());
  EXPECT_FALSE(protect.removeIgnoredButton->Enabled());
  EXPECT_EQ(protect.launchOffers->ListCount(), 1);
  EXPECT_EQ(protect.launchOffers->ListIndex(), 0);
  EXPECT_FALSE(logTab.mailGroup->Enabled());
  EXPECT_FALSE(logTab.smtpUserField->Enabled());
  EXPECT_FALSE(logTab.smtpPasswordField->Enabled());
  EXPECT_TRUE(logTab.smtpPasswordField->Password());
  EXPECT_FALSE(logTab.setMailButton->Enabled());
  EXPECT_FALSE(settingsTab.timeoutSlider->Enabled());
  EXPECT_EQ(settingsTab.timeoutSlider->Minimum(), 1);
  EXPECT_EQ(settingsTab.timeoutSlider->Maximum(), 60);
  EXPECT_EQ(settingsTab.timeoutSlider->LineStep(), 1);
  EXPECT_EQ(settingsTab.timeoutSlider->PageStep(), 5);
  EXPECT_FALSE(settingsTab.timeoutSlider->LiveScroll());
  EXPECT_EQ(logTab.logListBox->ColumnCount(), 4);
  EXPECT_TRUE(logTab.logListBox->HasHeading());
  EXPECT_EQ(logTab.logListBox->ColumnWidths(), "135,80,65,*");
  EXPECT_EQ(logTab.logListBox->Heading(0), "When");
  EXPECT_EQ(logTab.logListBox->Heading(3), "Action");
  EXPECT_FALSE(win.quitButton->Default());
  EXPECT_FALSE(settingsTab.changePasswordButton->Default());
}

// Without a status area the window could never come back once closed.
// No text is cut: every check box's caption fits its frame, and the log
// list's When column shows a record's date and time whole.
TEST_F(LayoutTest, TextsFitTheirFrames) {
  MainWin& win = mainWin();
  locker::LogTab& logTab = win.tab<locker::LogTab>();
  for (platform::Control* control : win.Controls()) {
    if (auto* box = dynamic_cast<platform::CheckBox*>(control)) {
      EXPECT_LE(box->sizeHint().width(), box->width()) << box->Name().toStdString();
    }
  }
  const QLocale locale = QLocale::system();
  const QString when = locale.toString(QDate(2026, 12, 28), QLocale::ShortFormat) + " - " +
                       locale.toString(QTime(22, 58), QLocale::ShortFormat);
  // The cell's text with the margins an item view keeps on both sides.
  const int needed = QFontMetrics(logTab.logListBox->font()).horizontalAdvance(when) + 12;
  EXPECT_LE(needed, logTab.logListBox->columnWidth(0)) << when.toStdString();
}

TEST_F(LayoutTest, NoStatusAreaTakesTheCloseBoxAway) {
  const bool statusArea = platform::StatusItem::available();
  MainWin& win = mainWin();
  locker::SettingsTab& settingsTab = win.tab<locker::SettingsTab>();
  EXPECT_EQ(win.CloseButton(), statusArea);
  EXPECT_EQ(settingsTab.hideAtLaunchBox->Enabled(), statusArea);
  EXPECT_EQ(
      dialogs.texts().contains("Vorsel cannot load menubar control because Cocoa is not loaded."),
      !statusArea);
}

// Tab and Shift+Tab go through a tab's controls as they are laid out, rows
// from top to bottom, each from left to right, and on to the window's own.
TEST_F(LayoutTest, TabGoesThroughTheControlsAsTheyAreLaidOut) {
  MainWin& win = mainWin();
  locker::LogTab& logTab = win.tab<locker::LogTab>();
  app.settings().edit([](locker::LockerSettings& s) { s.logOn = true; });
  lockertest::openTabAsUser(win, MainWin::kLogTab);
  win.fillSwitches();
  // Clear and Save are off while the log is empty.
  const QStringList order = {"enableLogBox",    "mailOnBox",     "mailOnLockBox",
                             "mailOnUnlockBox", "mailOnQuitBox", "recipientsField",
                             "smtpServerField", "portField",     "authenticateBox",
                             "quitButton",      "tabs",          "logListBox"};
  ASSERT_TRUE(test_support::focusByKeyboard(win, *logTab.enableLogBox));
  EXPECT_EQ(test_support::tabThrough(order.size()), test_support::roundFromFirst(order));
  EXPECT_EQ(test_support::tabThrough(order.size(), true),
            test_support::roundFromFirst(order, true));
}

}  // namespace
