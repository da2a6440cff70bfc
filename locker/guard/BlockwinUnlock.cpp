// The block screen's two answers: the password (meclose) and Cancel (mecancel).
#include "locker/core/App.h"
#include "locker/guard/Blockwin.h"
#include "locker/guard/LogEntry.h"
#include "locker/guard/NameMatch.h"
#include "locker/guard/RunningApps.h"
#include "locker/guard/Timeout.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditField.h"

#include <QPointer>

#include <algorithm>
#include <cerrno>

namespace locker {
namespace {

const QString kWrongPassword =
    QStringLiteral("You have entered an incorrect password, please try again or cancel!");

// Starts the keep-in-front timer again when the handler leaves with the block
// screen still up, however it leaves.
class TimerRestart {
 public:
  explicit TimerRestart(Blockwin& window) : window_(&window) {}
  ~TimerRestart() {
    if (window_ && !window_->IsClosed()) window_->Timer1.SetMode(platform::Timer::kModeMultiple);
  }
  TimerRestart(const TimerRestart&) = delete;
  TimerRestart& operator=(const TimerRestart&) = delete;

 private:
  QPointer<Blockwin> window_;
};

// The covers go, the status item comes back, the block screen closes.
void endBlock(App& app, Blockwin& window) {
  app.stayopen = false;
  if (app.e) app.e->setEnabled(true);
  window.Close();
}

void addTimedApplication(App& app, const std::string& name) {
  const bool listed = std::any_of(app.timedapps.begin(), app.timedapps.end(),
                                  [&](const std::string& timed) { return sameName(timed, name); });
  if (!listed) app.timedapps.push_back(name);
}

QString unendedMessage(const std::vector<std::string>& names) {
  QString list;
  for (const std::string& name : names) {
    if (!list.isEmpty()) list += QStringLiteral(", ");
    list += QString::fromStdString(name);
  }
  return QStringLiteral("Vorsel could not end %1; it may still be running.").arg(list);
}

}  // namespace

void Blockwin::meclose() {
  const platform::Date when;
  Timer1.SetMode(platform::Timer::kModeOff);
  TimerRestart restart(*this);
  App& app = App::instance();
  if (!app.passwordMatches(EditField1->Text().toStdString())) {
    showWrongPassword();
    EditField1->SetText(QString());
    return;
  }
  const std::vector<platform::ProcessInfo> running = blockedFirst(app);
  app.stayopen = false;
  if (app.e) app.e->setEnabled(true);
  if (app.dotimeout && app.timeout1) {
    app.timeout1->SetMode(platform::Timer::kModeSingle);
    app.timeout1->Reset();
    resetTimeoutProgress(app);
  }
  const auto blocked = std::find_if(
      running.begin(), running.end(),
      [&](const platform::ProcessInfo& process) { return sameName(process.Name(), app.BlockApp); });
  // An application that ended while the block screen was up has nothing to be
  // let through, but the screen closes all the same.
  if (blocked == running.end()) {
    Close();
    return;
  }
  const LogEntry passed{when, blocked->Name(), blocked->LaunchProcess().Name(), "Passed"};
  if (app.dolog) {
    appendLog(app, passed);
    if (app.logsend && app.logunlocks) app.DoSend(passed.alertLine());
  }
  addTimedApplication(app, blocked->Name());
  // Closed first: the application can take the focus only once the block
  // screen no longer holds the keyboard.
  Close();
  blocked->BringToFront();
}

void Blockwin::showWrongPassword() {
  InputGrab::Pause pause(grab_);
  platform::DialogRequest request;
  request.kind = platform::DialogKind::Message;
  request.text = kWrongPassword;
  request.icon = platform::DialogIcon::None;
  request.buttons = {QStringLiteral("OK")};
  request.parent = this;
  platform::showDialog(request);
}

void Blockwin::mecancel() {
  const platform::Date when;
  Timer1.SetMode(platform::Timer::kModeOff);
  TimerRestart restart(*this);
  App& app = App::instance();
  std::vector<std::string> unended;
  for (int scan = 0; scan < kCancelAttempts; ++scan) {
    unended = refuse(app, when);
    if (unended.empty()) break;
  }
  endBlock(app, *this);
  bringFinderToFront();
  if (!unended.empty()) platform::MsgBox(unendedMessage(unended));
}

// With the idle time-out off only the first application of the blocked name
// ends; with it on, every application of that name and every one let through
// with the password. A kill that fails because the process has ended already
// counts as done.
std::vector<std::string> Blockwin::refuse(App& app, const platform::Date& when) {
  const bool noTimedApps = app.dotimeout && app.timedapps.empty();
  std::vector<std::string> names = app.dotimeout ? app.timedapps : std::vector<std::string>{};
  names.push_back(app.BlockApp);
  std::vector<std::string> unended;
  std::vector<std::string> ended;
  for (const platform::ProcessInfo& process : blockedFirst(app)) {
    const auto named = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
      return sameName(process.Name(), name);
    });
    if (named == names.end()) continue;
    const int result = killProcess(process);
    if (result == 0 || result == ESRCH) {
      ended.push_back(*named);
      if (app.dotimeout) stopTimeout(app);
      // The refusal of a block that no unlock preceded is not logged with the time-out on.
      if (result == 0 && !noTimedApps)
        appendLog(app, {when, process.Name(), process.LaunchProcess().Name(), "Cancelled"});
    } else {
      unended.push_back(process.Name());
    }
    if (!app.dotimeout) break;
  }
  std::erase_if(app.timedapps, [&](const std::string& timed) {
    return std::find(ended.begin(), ended.end(), timed) != ended.end();
  });
  return unended;
}

std::vector<platform::ProcessInfo> Blockwin::blockedFirst(const App& app) const {
  std::vector<platform::ProcessInfo> running = runningApplications();
  if (launched.IsRunning() && sameName(launched.Name(), app.BlockApp))
    running.insert(running.begin(), launched);
  return running;
}

}  // namespace locker
