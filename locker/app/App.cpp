#include "locker/app/App.h"
#include "locker/blockscreen/LaunchGuard.h"
#include "locker/core/FileTypes.h"
#include "locker/launch/BlockState.h"
#include "locker/launch/HeldApplications.h"
#include "locker/launch/IdleTimeout.h"
#include "locker/launch/LogEntry.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/tabs/AboutTab.h"
#include "locker/tabs/ClosingMail.h"
#include "locker/tabs/LogTab.h"
#include "locker/tabs/ProtectTab.h"
#include "locker/tabs/SettingsTab.h"
#include "platform/core/Errors.h"
#include "platform/core/SingleInstance.h"
#include "platform/files/FolderItem.h"
#include "platform/files/Leftovers.h"
#include "platform/files/SpecialFolders.h"
#include "platform/system/Frontmost.h"
#include "platform/system/InputState.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TabPanel.h"

#include <new>
#include <string_view>

namespace locker {
namespace {

// How often the idle watch looks at the desktop's input while the time-out counts.
constexpr int kIdleWatchPeriodMs = 100;

constexpr std::string_view kHiddenArgument = "--hidden";

bool hasHiddenArgument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] != nullptr && kHiddenArgument == argv[i]) return true;
  }
  return false;
}

}  // namespace

App::App(int& argc, char** argv, platform::VersionInfo version)
    : LockerProgram(argc, argv, std::move(version)),
      startHidden(hasHiddenArgument(argc, argv)),
      quitMailLimit(kQuitMailLimit),
      sessionEndMailLimit(kSessionEndMailLimit) {
  FileTypes::Initialize();
  MainWin::Built = [](MainWin& win) {
    win.addTab(MainWin::kAboutTab, std::make_unique<AboutTab>(win.tabs->Page(MainWin::kAboutTab)));
    win.addTab(MainWin::kProtectTab, std::make_unique<ProtectTab>(win));
    win.addTab(MainWin::kLogTab, std::make_unique<LogTab>(win));
    win.addTab(MainWin::kSettingsTab, std::make_unique<SettingsTab>(win));
  };
}

App::~App() { MainWin::Built = nullptr; }

App& App::instance() { return static_cast<App&>(LockerProgram::current()); }

std::string App::prefsFilePath() const {
  return platform::PreferencesFolder().Child(ShortVersion() + " Prefs").NativePath();
}

std::optional<int> App::handOverToRunningCopy() {
  session_ = std::make_unique<platform::SingleInstance>(ShortVersion());
  return session_->claimOrHandOver({});
}

void App::listenForLaterStarts() {
  if (!session_) return;
  // A later start asks for the locker as the tray's Show does, under the same
  // rules. While the tray offers no Show (the window shown, or a password
  // window up) what is shown comes forward; the block screen keeps the front.
  session_->HandedOver = [this](const std::vector<std::string>&) {
    if (BlockState::shared().blockScreenUp()) return;
    const bool showOffered = statusMenu().icon && statusMenu().icon->enabled() &&
                             statusMenu().showItem != nullptr && statusMenu().showItem->enabled();
    if (showOffered) {
      StatusMenu_Action(kShowCommand);
    } else {
      platform::Frontmost::bringToFront();
    }
  };
  session_->listen();
}

void App::Open() {
  // First, so a later start never waits for the first run's password windows.
  listenForLaterStarts();
  // Before any password window: a restart waits as the last run would have.
  passwordTries().keepIn(
      platform::StateFolder().Child(ShortVersion() + " Password Tries").NativePath());
  statusMenu().create();
  settings().edit([](LockerSettings& s) { s.addingByLaunch = false; });
  BlockState::shared().end();
  settings().forgetUnsaved();
  createListener();
  resetIdleTimeout();
  idleWatch = std::make_unique<platform::Timer>();
  idleWatch->Action = [this] { idleWatch_Action(); };
  idleWatch->SetPeriod(kIdleWatchPeriodMs);
  createMailSocket();
  // A run killed while saving leaves nothing the next one keeps.
  platform::removeFileLeftovers(prefsFilePath());
  const bool prefsExist = platform::GetFolderItem(prefsFilePath()).Exists();
  startListener();
  settings().setLoading(true);
  createStatusMenu();
  if (prefsExist && !setAsideUnreadableSettings()) {
    readSettings();
    // Often started at login after other programs: what it locks may run already.
    blockLockedAlreadyRunning();
  } else {
    writeFirstRunSettings();
  }
}

void App::Close() {
  if (settings().unsaved()) saveSettings();
}

void App::endSession() {
  sessionEnding_ = true;
  // What a block holds never outlives it: ended as Cancel ends it, in the log
  // before the closing mail goes out.
  const platform::Date when;
  for (const platform::ProcessInfo& process : HeldApplications::shared().end())
    appendLog(*this, {when, process.Name(), process.LaunchProcess().Name(), "Cancelled"});
  Quit(0);
}

bool App::UnhandledException(const std::exception& error) {
  if (dynamic_cast<const platform::OutOfBoundsException*>(&error) != nullptr) {
    platform::MsgBox(
        "An Out Of Bounds Exception error has occurred, please report this to Talvenor Limited!");
  } else if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
    platform::MsgBox(
        "An Out Of Memory Exception error has occurred, please report this to Talvenor Limited!");
  } else if (dynamic_cast<const platform::TypeMismatchException*>(&error) != nullptr) {
    platform::MsgBox(
        "A Type Mismatch Exception error has occurred, please report this to Talvenor Limited!");
  } else if (dynamic_cast<const platform::StackOverflowException*>(&error) != nullptr) {
    platform::MsgBox(
        "A Stack Overflow Exception error has occurred, please report this to Talvenor Limited!");
  }
  return true;
}

void App::startTimeoutCount() {
  idleTimeout().SetMode(platform::Timer::kModeSingle);
  idleTimeout().Reset();
  if (idleWatch) idleWatch->SetMode(platform::Timer::kModeMultiple);
}

void App::idleWatch_Action() {
  if (idleTimeout().Mode() != platform::Timer::kModeSingle) {
    // Not counting: nothing to watch until the next count starts, whose first
    // tick only notes the pointer. No polling meanwhile keeps idle wake-ups off.
    lastPointer_.reset();
    if (idleWatch) idleWatch->SetMode(platform::Timer::kModeOff);
    return;
  }
  const std::optional<QPoint> pointer = platform::InputState::pointerPosition();
  const bool moved = lastPointer_ && pointer && *pointer != *lastPointer_;
  lastPointer_ = pointer;
  if (moved || platform::InputState::anyKeyDown() || platform::InputState::anyButtonDown()) {
    idleTimeout().Reset();
    IdleActivity();
  }
}

}  // namespace locker
