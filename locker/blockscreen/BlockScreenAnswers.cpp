// The block screen's two answers: the password (unlock) and Cancel (refuse).
#include "locker/blockscreen/BlockScreenTexts.h"
#include "locker/blockscreen/BlockScreenWindow.h"
#include "locker/blockscreen/IdleRelock.h"
#include "locker/launch/BlockState.h"
#include "locker/launch/HeldApplications.h"
#include "locker/launch/LogEntry.h"
#include "locker/launch/NameMatch.h"
#include "locker/launch/RunningApps.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/core/Guarded.h"
#include "platform/system/X11Windows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditField.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>

namespace locker {
namespace {

// Starts the keep-in-front timer again when the handler leaves with the block
// screen still up, however it leaves.
class TimerRestart {
 public:
  explicit TimerRestart(BlockScreenWindow& window) : window_(&window) {}
  ~TimerRestart() {
    if (window_ && !window_->IsClosed())
      window_->keepInFront.SetMode(platform::Timer::kModeMultiple);
  }
  TimerRestart(const TimerRestart&) = delete;
  TimerRestart& operator=(const TimerRestart&) = delete;

 private:
  QPointer<BlockScreenWindow> window_;
};

// The covers go, the status item comes back, the block screen closes.
void endBlock(LockerProgram& app, BlockScreenWindow& window) {
  if (app.statusMenu().icon) app.statusMenu().icon->setEnabled(true);
  window.Close();
}

void addTimedApplication(const std::string& name) {
  std::vector<std::string>& timed = BlockState::shared().timedApplications;
  if (!namesHold(timed, name)) timed.push_back(name);
}

QString unendedMessage(const std::vector<std::string>& names) {
  QString list;
  for (const std::string& name : names) {
    if (!list.isEmpty()) list += QStringLiteral(", ");
    list += QString::fromStdString(name);
  }
  return QString::fromUtf8(kUnendedMessage).arg(list);
}

// Until the processes have ended and the X server has destroyed their
// windows, or the wait runs out (a process stuck in the kernel).
void awaitGone(const std::vector<platform::ProcessInfo>& processes,
               const std::vector<std::uint32_t>& windows) {
  const auto deadline = std::chrono::steady_clock::now() + kCancelEndWait;
  for (const platform::ProcessInfo& process : processes) process.WaitForEnd(deadline);
  platform::X11Windows::shared().waitUntilDestroyed(windows, deadline);
}

}  // namespace

void BlockScreenWindow::unlock() {
  LockerProgram& app = LockerProgram::current();
  if (app.passwordTries().waitLeft() > std::chrono::milliseconds::zero()) return;
  // The window keeps drawing and Cancel keeps working while the hash is checked.
  if (!app.checkPassword(passwordField->Text().toStdString(), this,
                         [this](bool matches) { passwordChecked(matches); }))
    return;
  showTryState();
}

void BlockScreenWindow::passwordChecked(bool matches) {
  // Cancelled meanwhile: the answer comes too late to let anything through.
  if (IsClosed()) return;
  const platform::Date when;
  keepInFront.SetMode(platform::Timer::kModeOff);
  TimerRestart restart(*this);
  LockerProgram& app = LockerProgram::current();
  PasswordTries& tries = app.passwordTries();
  if (!matches) {
    showWrongPassword();
    passwordField->SetText(QString());
    showTryState();
    return;
  }
  tries.recordRight();
  const std::optional<platform::ProcessInfo> blocked = blockedApplication();
  // Everything held under this block runs on, as let through as the blocked one.
  for (const platform::ProcessInfo& resumed : HeldApplications::shared().release())
    addTimedApplication(resumed.Name());
  if (app.statusMenu().icon) app.statusMenu().icon->setEnabled(true);
  if (app.settings().value().idleTimeoutOn) {
    app.startTimeoutCount();
    resetTimeoutProgress(app);
  }
  // An application that ended while the block screen was up has nothing to be
  // let through, but the screen closes all the same.
  if (!blocked) {
    Close();
    return;
  }
  const LogEntry passed{when, blocked->Name(), blocked->LaunchProcess().Name(), "Passed"};
  if (app.settings().value().logOn) {
    appendLog(app, passed);
    if (app.settings().value().mailOn && app.settings().value().mailOnUnlock)
      app.mailAlert(passed.alertLine());
  }
  addTimedApplication(blocked->Name());
  // Closed first: the application can take the focus only once the block
  // screen no longer holds the keyboard.
  Close();
  blocked->BringToFront();
}

void BlockScreenWindow::showWrongPassword() {
  InputGrab::Pause pause(grab_);
  QTimer dialogWatch;
  dialogWatch.setInterval(kDialogWatchPeriod);
  QObject::connect(&dialogWatch, &QTimer::timeout, this,
                   [this] { platform::guarded([this] { stepBelowModalDialog(); }); });
  dialogWatch.start();
  platform::DialogRequest request;
  request.kind = platform::DialogKind::Message;
  request.text = QString::fromUtf8(kWrongPasswordMessage);
  request.icon = platform::DialogIcon::None;
  request.buttons = {QString::fromUtf8(kBlockOkCaption)};
  request.parent = this;
  platform::showDialog(request);
  dialogWatch.stop();
  backOnTop();
}

void BlockScreenWindow::refuse() {
  const platform::Date when;
  keepInFront.SetMode(platform::Timer::kModeOff);
  TimerRestart restart(*this);
  LockerProgram& app = LockerProgram::current();
  std::vector<std::string> unended;
  Ended ended;
  for (int scan = 0; scan < kCancelAttempts; ++scan) {
    unended = refuseOnce(app, when, ended);
    if (unended.empty()) break;
  }
  HeldApplications::shared().forgetAll();
  // The block screen stays over the refused applications until they have
  // gone, so their windows never show.
  awaitGone(ended.processes, ended.windows);
  // The other platform brought its file manager to the front here; on this
  // desktop the file manager is the desktop itself, so nothing is raised.
  endBlock(app, *this);
  if (!unended.empty()) platform::MsgBox(unendedMessage(unended));
}

// Ends the blocked launch and, with the idle time-out on, every application
// let through with the password, as the time-out's caution announces. Nothing
// else is ended by name: a launch that has ended already leaves an earlier
// copy of the same application alone. A kill that fails because the process
// has ended meanwhile counts as done.
std::vector<std::string> BlockScreenWindow::refuseOnce(LockerProgram& app,
                                                       const platform::Date& when, Ended& gone) {
  std::vector<platform::ProcessInfo> targets;
  if (std::optional<platform::ProcessInfo> blocked = blockedApplication())
    targets.push_back(std::move(*blocked));
  const std::vector<std::string>& timed = app.settings().value().idleTimeoutOn
                                              ? BlockState::shared().timedApplications
                                              : std::vector<std::string>{};
  if (!timed.empty()) {
    for (platform::ProcessInfo& process : runningApplications()) {
      if (namesHold(timed, process.Name()) && (targets.empty() || !(process == targets.front())))
        targets.push_back(std::move(process));
    }
  }
  // What the block holds stopped goes with it, unless it has ended already.
  for (const platform::ProcessInfo& held : HeldApplications::shared().held()) {
    if (held.IsRunning() && std::find(targets.begin(), targets.end(), held) == targets.end())
      targets.push_back(held);
  }
  std::vector<std::string> unended;
  std::vector<std::string> ended;
  for (const platform::ProcessInfo& process : targets) {
    const std::vector<platform::X11Windows::ClientWindow> windows =
        platform::X11Windows::shared().windowsOf(process.pid());
    const int result = killProcess(process);
    if (result == 0 || result == ESRCH) {
      HeldApplications::shared().endedElsewhere(process);
      gone.processes.push_back(process);
      for (const platform::X11Windows::ClientWindow& window : windows)
        gone.windows.push_back(window.id);
      ended.push_back(process.Name());
      if (app.settings().value().idleTimeoutOn) stopTimeout(app);
      if (result == 0)
        appendLog(app, {when, process.Name(), process.LaunchProcess().Name(), "Cancelled"});
    } else {
      unended.push_back(process.Name());
    }
  }
  std::erase_if(BlockState::shared().timedApplications,
                [&](const std::string& name) { return namesHold(ended, name); });
  return unended;
}

// The process the block is for: the launch that raised it while it runs, and
// nothing once it has ended nor while it is awaited. A block the idle time-out
// raised names an application let through earlier: the first running one of
// that name.
std::optional<platform::ProcessInfo> BlockScreenWindow::blockedApplication() const {
  if (launchAwaited) return std::nullopt;
  if (!launched.isNull()) {
    if (launched.IsRunning()) return launched;
    return std::nullopt;
  }
  for (platform::ProcessInfo& process : runningApplications()) {
    if (sameName(process.Name(), BlockState::shared().blockedName)) return std::move(process);
  }
  return std::nullopt;
}

}  // namespace locker
