#pragma once

#include "locker/app/ProjectAssets.h"
#include "locker/app/StatusMenu.h"
#include "locker/core/FieldText.h"
#include "locker/core/LockerSettings.h"
#include "locker/core/PasswordCheck.h"
#include "platform/core/Application.h"
#include "platform/core/Timer.h"
#include "platform/system/StatusItem.h"

#include <QImage>
#include <QPoint>

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class FolderItem;
class SingleInstance;
}  // namespace platform

namespace locker {

class LogSMTPSocket;  // the log mailer's socket
struct LogEntry;

// The locker's application object: every setting and all state shared between
// windows, as public properties that the windows read and write directly.
// Exactly one exists; reach it with App::instance().
class App : public platform::Application {
 public:
  // Reads "--hidden" from the arguments: that run starts with only the tray icon.
  App(int& argc, char** argv, platform::VersionInfo version);
  ~App() override;

  // The one application object; throws NilObjectException before it exists.
  static App& instance();

  // ---- Settings and shared state ----

  // Every setting, stored or not. Whoever changes one calls settingsChanged.
  LockerSettings settings;
  // Raised once a changed setting has been saved (the main window shows it).
  platform::Event<void()> SettingsSaved;

  bool settingsUnsaved = false;    // a stored setting changed since the last save
  bool firstRun = false;           // no password yet: the new-password window opens at once
  StatusMenu statusMenu;           // the tray icon and its Show, Hide and Quit items
  bool locksDisabled = false;      // locks disabled without quitting
  bool addingByLaunch = false;     // lock-or-ignore-by-launch mode
  bool readingSettings = false;    // settings are being loaded: handlers ignore their events
  std::string log;                 // this run's event log, never stored
  bool mainWindowHidden = false;   // the main window is hidden
  bool fillingMainWindow = false;  // the main window is being filled: handlers ignore their events
  // A fresh mail socket in mailer, its failures written to the event log.
  void createMailSocket();
  // The log mailer: its socket, the alerts waiting for the network and
  // whether the closing mail has ended. Created by the mailer's hook.
  std::shared_ptr<LogSMTPSocket> mailer;

  // This run was started with --hidden: only the tray icon shows.
  bool startHidden = false;

  // ---- Events of the application object ----

  // An unhandled error: the four known kinds show their fixed message; every
  // error counts as handled and the program runs on.
  bool UnhandledException(const std::exception& error) override;
  void Close() override;  // saves changed settings
  void Open() override;   // start-up
  // Holds a quit back while the closing log is mailed; never during a session end.
  bool CancelClose() override;

  // ---- Methods ----

  bool FileQuit_Action();        // the application's handler of "FileQuit"
  void quitWithPassword();       // asks for the password, then quits
  void showNewPasswordWindow();  // shows the new-password window
  void readSettings();           // reads the preferences file into the properties
  void saveSettings();           // writes the properties when settingsUnsaved is set
  // A stored setting changed: marks it and saves.
  void settingsChanged();
  void createStatusMenu();
  void writeFirstRunSettings();  // writes the first-run record
  void askForFirstPassword();    // reads the first-run record back and asks for a password
  void hideMainWindow();         // hides the main window
  void addLoginItem(const platform::FolderItem& file);
  void removeLoginItem(const platform::FolderItem& file);
  void askPasswordForTab(int tab);          // the password before a protected tab
  void showFilledMainWindow();              // fills the main window's switches and shows it
  void mailAlert(const std::string& line);  // mails one alert line (log mailer)
  void mailClosingLog();                    // mails the whole log at quit (log mailer)

  // The status menu's commands, as their items carry them.
  static constexpr int kShowCommand = 1;
  static constexpr int kHideCommand = 2;
  static constexpr int kQuitCommand = 3;
  // The status menu's command: Show, Hide, Quit; any other id does nothing.
  void StatusMenu_Action(int id);

  // ---- Password ----

  // True when `typed` is the locking password, ignoring letter case. With no
  // password stored only the empty text matches. Cheap to call on every timer
  // tick: an unchanged candidate is not hashed again.
  bool passwordMatches(const std::string& typed);
  // Stores the hash of a new password (the caller sets settingsUnsaved and saves).
  // Throws FieldTextError when the text could not be stored in the record.
  void setPassword(const std::string& newPassword);

  // ---- Idle watch ----

  // While the idle time-out counts, any key, mouse button or pointer movement on the
  // desktop restarts it. It belongs to the application object, with or without
  // a main window, so closing the window never stops the watch. It polls only
  // while a count runs: startTimeoutCount starts it, and it stops itself once
  // the time-out no longer counts.
  std::unique_ptr<platform::Timer> idleWatch;
  void idleWatch_Action();
  // Starts the idle time-out's count from its full length, and the idle watch with it.
  void startTimeoutCount();
  // Raised after each restart of the idle time-out by activity (the main window resets
  // its progress bar).
  platform::Event<void()> IdleActivity;

  // ---- Closing mail ----

  // How long the closing mail may hold a quit (kQuitMailLimit) and the end
  // of a session (kSessionEndMailLimit); tests shorten them.
  std::chrono::milliseconds quitMailLimit;
  std::chrono::milliseconds sessionEndMailLimit;
  // The closing mail is on its way and has not ended yet.
  bool closingMailUnderWay() const;
  // Once the closing mail has run out of time: the send is given up, the
  // event log says so, and the mailer's closingMailEnded lets the quit go on.
  void giveUpClosingMailIfOverdue();

  // ---- Session end ----

  // SIGTERM, SIGINT or SIGHUP: quit without asking for the password, saving
  // changed settings; a closing mail that is due goes out first, waited for
  // at most sessionEndMailLimit.
  void endSession();

  // When Vorsel already runs in the user's session, tells it of this start
  // and returns this run's exit status; nullopt when this run is the
  // session's own. The running one shows nothing new: its window is
  // password-guarded, so only a window already shown comes to the front.
  std::optional<int> handOverToRunningCopy();

  // The preferences file: "<ShortVersion> Prefs" in $XDG_CONFIG_HOME.
  std::string prefsFilePath() const;

  // The menu bar and pictures (lockerMenuBar, KebIcon64bw, ... reach them).
  ProjectAssets& assets() { return assets_; }

 private:
  // Hooks of start-up for objects that later parts of the locker bring.
  void createListener();  // the launch guard's listener
  void startListener();   // the listener starts hearing launches

  void readRecord(const std::string& record);
  bool writeRecordFile(const std::string& record);
  void hiddenAtLaunchMenuState();
  bool startsHidden() const;
  void legacyPasswordUpgrade(const std::string& storedField);
  // Hands the closing mail to the socket with `limit` to end in; false when
  // there is nothing to mail.
  bool startClosingMail(std::chrono::milliseconds limit);
  // Sends the closing mail and runs the event loop until it has ended or its
  // time is up.
  void mailLogAndWait(std::chrono::milliseconds limit);

  void listenForLaterStarts();

  ProjectAssets assets_;
  PasswordCheck passwordCheck_;
  std::unique_ptr<platform::SingleInstance> session_;
  std::optional<QPoint> lastPointer_;
  bool sessionEnding_ = false;
  std::chrono::steady_clock::time_point closingMailDeadline_;
};

// Appends the record to App.log while logging is on; otherwise does nothing.
void appendLog(App& app, const LogEntry& entry);

}  // namespace locker
