#pragma once

#include "locker/core/Crypto.h"
#include "locker/core/FieldText.h"
#include "locker/core/PasswordCheck.h"
#include "locker/core/ProjectAssets.h"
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

  // The locking password as stored: empty while none is set, otherwise an
  // Argon2id hash of the case-folded password (never the password itself).
  // Compare with passwordMatches and change with setPassword; read it only to
  // test for emptiness.
  std::string password;
  std::string prefcarry8;   // record field 8, carried unchanged
  std::string prefcarry9;   // record field 9, carried unchanged
  std::string prefpath;     // the preferences file's path (record field 1)
  std::string blocklist;    // lock list, name + TAB per row
  std::string ignorelist;   // ignore list, name + TAB per row
  bool prefchange = false;  // a stored setting changed since the last save
  bool Firstrun = false;    // no password yet: the new-password window opens at once
  bool logstart = false;    // start at login (record field 2)
  bool quitme = false;      // the password prompt guards quitting
  bool changep = false;     // the password prompt guards changing the password
  bool reqpass = false;     // the password prompt guards a protected tab
  std::unique_ptr<platform::StatusItem> e;              // the tray icon and its menu
  platform::StatusItem::MenuItem* cShowMenu = nullptr;  // owned by e
  platform::StatusItem::MenuItem* cHideMenu = nullptr;  // owned by e
  // The status menu's items in the order built after one empty slot; the
  // separator has no command object and holds nullptr.
  std::vector<platform::StatusItem::MenuItem*> items{nullptr};
  bool locksoff = false;                                // locks disabled without quitting
  bool addlocks = false;                                // lock-or-ignore-by-launch mode
  platform::StatusItem::MenuItem* cQuitMenu = nullptr;  // owned by e
  bool amb = false;                                     // "Protect Vorsel" (record field 3)
  bool gettingprefs = false;          // settings are being loaded: handlers ignore their events
  std::unique_ptr<Crypto> CryptOut;   // cipher of the last setprefs
  std::int32_t hideset = 0;           // 1 = hide at launch (record field 4)
  std::unique_ptr<Crypto> cryptin2;   // cipher of the last getprefs
  std::unique_ptr<Crypto> cryptout2;  // cipher of the first-run record
  bool lockall = false;               // lock every application (record field 10)
  bool dolog = false;                 // event log on (record field 11)
  std::string log;                    // this run's event log, never stored
  bool prefcarry12 = false;           // record field 12, carried as a flag
  bool dotimeout = false;             // idle time-out on
  std::int32_t timeouttime = 0;       // idle time-out in minutes
  bool ishiding = false;              // the main window is hidden
  bool Updatewin = false;     // the main window is being filled: handlers ignore their events
  bool logsent = false;       // the closing-log mail has ended
  bool logsend = false;       // mail notifications (record field 13)
  bool loglocks = false;      // alert on each block (record field 14)
  std::string logsmtpserver;  // record field 17
  std::string logtoadd;       // recipients, comma-separated (record field 18)
  bool logauth = false;       // record field 20
  std::string loguser;        // record field 21
  std::string logpass;        // record field 22
  bool logunlocks = false;    // alert on each unlock (record field 15)
  bool logquit = false;       // mail the whole log at quit (record field 16)
  std::int32_t logport = 0;   // record field 19
  std::int32_t mailQ = 0;     // alerts waiting for the network
  std::shared_ptr<LogSMTPSocket> SMTPSocket1;  // created by the mailer's hook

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

  bool FileQuit_Action();  // the application's handler of "FileQuit"
  void runquit();          // asks for the password, then quits
  void changepassword();   // shows the new-password window
  void getprefs();         // reads the preferences file into the properties
  void setprefs();         // writes the properties when prefchange is set
  void createstatusitemmenu();
  void addmenuitem();
  // RGBA bytes of the smaller of the two sizes: colour from image, alpha from
  // the red of mask.
  static std::vector<std::uint8_t> makepictureblock(const QImage& image, const QImage& mask);
  void subopen();  // writes the first-run record
  void nopass();   // reads the first-run record back and asks for a password
  void dohide();   // hides the main window
  void addlogin(const platform::FolderItem& file);
  void removelogin(const platform::FolderItem& file);
  void requirepass(int tab);             // the password before a protected tab
  void Populatemainwin();                // fills the main window's switches and shows it
  void DoSend(const std::string& line);  // mails one alert line (log mailer)
  void DoQuitsend();                     // mails the whole log at quit (log mailer)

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
  // Stores the hash of a new password (the caller sets prefchange and saves).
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
  // event log says so, and App.logsent lets the quit go on.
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

  // The menu bar and pictures (MenuBar1, KebIcon64bw, ... reach them).
  ProjectAssets& assets() { return assets_; }

 private:
  // Hooks of start-up for objects that later parts of the locker bring.
  void createListener();    // the launch guard's listener
  void startListener();     // the listener starts hearing launches
  void createMailSocket();  // the log mailer's socket into SMTPSocket1

  void readRecord(const std::string& record);
  std::string buildRecord() const;
  bool writeRecordFile(const std::string& record, Crypto& cipher);
  void hiddenAtLaunchMenuState();
  bool startsHidden() const;
  void legacyPasswordUpgrade(const std::string& storedField);
  void refreshMainWindow();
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

}  // namespace locker
