#pragma once

#include "locker/core/FieldText.h"
#include "locker/core/PasswordCheck.h"
#include "locker/core/PasswordTries.h"
#include "locker/core/Settings.h"
#include "locker/launch/EventLog.h"
#include "locker/windowbase/ProjectAssets.h"
#include "locker/windowbase/StatusMenu.h"
#include "platform/core/Application.h"
#include "platform/core/Event.h"

#include <functional>
#include <string>

class QObject;

namespace platform {
class FolderItem;
}

namespace locker {

// The locker's application object as its windows see it: the settings, this
// run's event log, the status menu, the state of its windows, and what the
// windows ask of the program (saving, showing its windows, mailing), carried
// out by the application object above them.
// Exactly one exists; reach it with LockerProgram::current().
class LockerProgram : public platform::Application {
 public:
  // The one program object; throws NilObjectException before it exists.
  static LockerProgram& current();

  // ---- Settings and shared state ----

  // Every setting, stored or not, and whether a stored one waits for a save.
  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }

  // This run's event log; appendLog adds to it only while logging is on.
  EventLog& eventLog() { return eventLog_; }
  const EventLog& eventLog() const { return eventLog_; }

  // No password yet: the new-password window opens at once.
  bool firstRun() const { return firstRun_; }
  void setFirstRun(bool firstRun) { firstRun_ = firstRun; }

  // The user hid the main window: a window built meanwhile stays hidden.
  bool mainWindowHidden() const { return mainWindowHidden_; }
  void setMainWindowHidden(bool hidden) { mainWindowHidden_ = hidden; }

  // The tray icon and its Show, Hide and Quit items.
  StatusMenu& statusMenu() { return statusMenu_; }

  // Raised after each restart of the idle time-out by activity (the main window resets
  // its progress bar).
  platform::Event<void()> IdleActivity;

  // ---- Password ----

  // True when `typed` is the locking password, ignoring letter case. With no
  // password stored only the empty text matches. Cheap to call on every timer
  // tick: an unchanged candidate is not hashed again.
  bool passwordMatches(const std::string& typed);
  // As passwordMatches, checked on a worker thread so that no window stops
  // answering: `answer` runs on the main thread once the check is done,
  // unless `receiver` has gone meanwhile. A wrong password counts as a try
  // at once, whatever became of the window that asked; the window that takes
  // a right one clears the tries. False, with nothing started, while a
  // check runs.
  bool checkPassword(const std::string& typed, QObject* receiver,
                     std::function<void(bool matches)> answer);
  bool checkingPassword() const { return passwordCheck_.checking(); }
  // Stores the hash of a new password (the caller marks it unsaved and saves).
  // Throws FieldTextError when the text could not be stored in the record.
  void setPassword(const std::string& newPassword);
  // Wrong passwords in a row and the wait they earn, shared by the block
  // screen and the password prompts.
  PasswordTries& passwordTries() { return passwordTries_; }

  // ---- What the windows ask of the program ----

  // Writes the settings when a stored one is unsaved.
  virtual void saveSettings() = 0;
  // A stored setting changed: marks it and saves.
  virtual void settingsChanged() = 0;
  virtual void showNewPasswordWindow() = 0;
  virtual void quitWithPassword() = 0;  // asks for the password, then quits
  virtual void hideMainWindow() = 0;
  virtual void showFilledMainWindow() = 0;      // fills the main window's switches and shows it
  virtual void askPasswordForTab(int tab) = 0;  // the password before a protected tab
  virtual void addLoginItem(const platform::FolderItem& file) = 0;
  virtual void removeLoginItem(const platform::FolderItem& file) = 0;
  // Starts the idle time-out's count from its full length, and the idle watch with it.
  virtual void startTimeoutCount() = 0;
  virtual void mailAlert(const std::string& line) = 0;  // mails one alert line
  // The closing mail is on its way and has not ended yet.
  virtual bool closingMailUnderWay() const = 0;
  // The closing mail has ended (sent, failed or given up): a quit held for it goes on.
  virtual bool closingMailEnded() const = 0;
  // Once the closing mail has run out of time: the send is given up, the
  // event log says so, and the mailer's closingMailEnded lets the quit go on.
  virtual void giveUpClosingMailIfOverdue() = 0;

  // The program's handler of the menu item "FileQuit".
  bool FileQuit_Action();

  // The menu bar and pictures (lockerMenuBar, lockerIcon, ... reach them).
  ProjectAssets& assets() { return assets_; }

 protected:
  LockerProgram(int& argc, char** argv, platform::VersionInfo version);
  ~LockerProgram() override;

 private:
  Settings settings_;
  EventLog eventLog_;
  ProjectAssets assets_;
  PasswordCheck passwordCheck_;
  PasswordTries passwordTries_;
  StatusMenu statusMenu_;
  bool firstRun_ = false;
  bool mainWindowHidden_ = false;
};

// Appends the record to the event log while logging is on; otherwise does nothing.
void appendLog(LockerProgram& program, const LogEntry& entry);

}  // namespace locker
