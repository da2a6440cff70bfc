#pragma once

#include "locker/mail/LogSMTPSocket.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/core/Timer.h"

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

// The locker's application object, above every window: start-up, the
// preferences file, the windows it opens, the idle watch, the mail at quit and
// at a session's end. Exactly one exists; reach it with App::instance().
class App : public LockerProgram {
 public:
  // Reads "--hidden" from the arguments: that run starts with only the tray icon.
  App(int& argc, char** argv, platform::VersionInfo version);
  ~App() override;

  // The one application object; throws NilObjectException before it exists.
  static App& instance();

  // A fresh socket for the log mailer, its failures written to the event log.
  void createMailSocket();
  // The log mailer's socket: the alerts waiting for the network and whether
  // the closing mail has ended. Null before createMailSocket.
  LogSMTPSocket* mailer() const { return mailer_.get(); }
  // No socket any more: nothing is mailed until createMailSocket.
  void removeMailSocket() { mailer_.reset(); }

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

  // ---- What the windows ask of the program ----

  void saveSettings() override;
  void settingsChanged() override;
  void showNewPasswordWindow() override;
  void quitWithPassword() override;
  void hideMainWindow() override;
  void showFilledMainWindow() override;
  void askPasswordForTab(int tab) override;
  void addLoginItem(const platform::FolderItem& file) override;
  void removeLoginItem(const platform::FolderItem& file) override;
  void startTimeoutCount() override;
  void mailAlert(const std::string& line) override;
  bool closingMailUnderWay() const override;
  bool closingMailEnded() const override;
  void giveUpClosingMailIfOverdue() override;

  // ---- Start-up ----

  void readSettings();  // reads the preferences file into the settings
  // A preferences file that cannot be read (a folder, a FIFO, a device, one
  // far too large, one without read access) is renamed beside itself and the
  // user told so; true then, and the start goes on as a first run.
  bool setAsideUnreadableSettings();
  void createStatusMenu();
  void writeFirstRunSettings();  // writes the first-run record
  void askForFirstPassword();    // reads the first-run record back and asks for a password

  // The status menu's commands, as their items carry them.
  static constexpr int kShowCommand = 1;
  static constexpr int kHideCommand = 2;
  static constexpr int kQuitCommand = 3;
  // The status menu's command: Show, Hide, Quit; any other id does nothing.
  void StatusMenu_Action(int id);

  // ---- Idle watch ----

  // While the idle time-out counts, any key, mouse button or pointer movement on the
  // desktop restarts it. It belongs to the application object, with or without
  // a main window, so closing the window never stops the watch. It polls only
  // while a count runs: startTimeoutCount starts it, and it stops itself once
  // the time-out no longer counts.
  std::unique_ptr<platform::Timer> idleWatch;
  void idleWatch_Action();

  // ---- Closing mail ----

  // How long the closing mail may hold a quit (kQuitMailLimit) and the end
  // of a session (kSessionEndMailLimit); tests shorten them.
  std::chrono::milliseconds quitMailLimit;
  std::chrono::milliseconds sessionEndMailLimit;
  void mailClosingLog();  // mails the whole log at quit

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

 private:
  // The launch guard's listener, made and started at start-up.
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
  // Sends the closing mail, unless a quit already sends it, and runs the event
  // loop until it has ended or its time is up.
  void mailLogAndWait(std::chrono::milliseconds limit);

  void listenForLaterStarts();

  std::unique_ptr<platform::SingleInstance> session_;
  std::optional<QPoint> lastPointer_;
  bool sessionEnding_ = false;
  std::chrono::steady_clock::time_point closingMailDeadline_;
  std::unique_ptr<LogSMTPSocket> mailer_;
};

}  // namespace locker
