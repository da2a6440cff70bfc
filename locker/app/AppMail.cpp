// The log mailer_'s methods of the application object: the socket made at
// start-up, the alert of one log record and the closing mail of the whole log.
#include "locker/app/App.h"
#include "locker/launch/LogEntry.h"
#include "locker/mail/LogMail.h"
#include "locker/mail/LogSMTPSocket.h"
#include "locker/mail/MailNetwork.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/tabs/ClosingMail.h"
#include "locker/tabs/LogTab.h"
#include "platform/core/Guarded.h"
#include "platform/core/Strings.h"
#include "platform/ui/EditField.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace locker {
namespace {

constexpr int kDefaultPort = 25;
// How often a wait for the closing mail looks whether it has ended.
constexpr int kClosingMailPollMs = 50;

const char* const kSendingLogTip = "Vorsel is sending its log by e-mail before it quits.";

// The login goes only where the user asked for one: a server that needs none
// never gets the credentials of an earlier send.
void setLogin(LogSMTPSocket& socket, const std::string& user, const std::string& password) {
  socket.Username = user;
  socket.Password = password;
}

// Records in the event log that a mail was not sent, or not to one of its
// recipients, and why. The closing mail's failure is also written to
// standard error, where the session's journal keeps it: the log it would
// have gone into ends with the run.
void logMailNotSent(App& app, const MailNotSent& failure) {
  appendLog(app, LogEntry{platform::Date(), "Log mail", failure.server, failure.action()});
  if (failure.closingMail) {
    std::fprintf(stderr, "%s\n", failure.journalLine().c_str());
    std::fflush(stderr);
  }
}

}  // namespace

void App::createMailSocket() {
  mailer_ = std::make_unique<LogSMTPSocket>();
  mailer_->SendFailed = [this](const MailNotSent& failure) { logMailNotSent(*this, failure); };
}

void App::mailAlert(const std::string& line) {
  const LockerSettings& held = settings().value();
  if (!mailer_ || held.smtpServer.empty()) return;
  LogSMTPSocket& socket = *mailer_;
  socket.Address = held.smtpServer;
  socket.Port = held.smtpPort != 0 ? held.smtpPort : kDefaultPort;
  if (held.smtpLogin) {
    if (held.smtpUser.empty() || held.smtpPassword.empty()) return;
    setLogin(socket, held.smtpUser, held.smtpPassword);
  } else {
    setLogin(socket, {}, {});
  }
  if (eventLog().empty() || held.mailRecipients.empty()) return;
  socket.AppendMessage(logMail(held.mailRecipients, kAlertSubject, line));
  if (mailNetworkConnected()) {
    socket.SendMail();
    mailer_->waitingAlerts = 0;
  } else {
    ++mailer_->waitingAlerts;
  }
}

void App::mailClosingLog() {
  // Nothing to mail: the quit that was held for it goes on at the next tick.
  if (!startClosingMail(quitMailLimit)) mailer_->closingMailEnded = true;
  if (MainWin::exists())
    MainWin::instance().tab<LogTab>().quitMailTimer.SetMode(platform::Timer::kModeMultiple);
}

bool App::startClosingMail(std::chrono::milliseconds limit) {
  if (!mailer_ || eventLog().empty()) return false;
  const ClosingMailSettings mail = closingMailSettings();
  if (!mail.complete()) return false;
  LogSMTPSocket& socket = *mailer_;
  socket.Address = mail.server;
  if (mail.port.empty()) {
    socket.Port = kDefaultPort;
    if (MainWin::exists())
      MainWin::instance().tab<LogTab>().portField->SetText(QString::number(kDefaultPort));
  } else {
    socket.Port = platform::ToInt32(platform::Val(mail.port));
  }
  if (mail.login) {
    setLogin(socket, mail.user, mail.password);
  } else {
    setLogin(socket, {}, {});
  }
  socket.AppendMessage(logMail(mail.recipients, kClosingSubject, eventLog().text()));
  socket.closingMailPending = true;
  closingMailDeadline_ = std::chrono::steady_clock::now() + limit;
  socket.SendMail();
  if (statusMenu().icon) statusMenu().icon->setToolTip(kSendingLogTip);
  return true;
}

bool App::closingMailUnderWay() const { return mailer_ && mailer_->closingMailPending; }

bool App::closingMailEnded() const { return mailer_ && mailer_->closingMailEnded; }

void App::giveUpClosingMailIfOverdue() {
  if (!closingMailUnderWay() || std::chrono::steady_clock::now() < closingMailDeadline_) return;
  const MailNotSent failure = mailer_->closingMailGivenUp();
  mailer_->closingMailPending = false;
  mailer_->Abort();
  logMailNotSent(*this, failure);
  mailer_->closingMailEnded = true;
}

void App::mailLogAndWait(std::chrono::milliseconds limit) {
  if (closingMailUnderWay()) {
    // A quit already waits for this mail: it goes out once, within the
    // nearer of the two limits.
    closingMailDeadline_ = std::min(closingMailDeadline_, std::chrono::steady_clock::now() + limit);
  } else if (!startClosingMail(limit)) {
    return;
  }
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
    platform::guarded([this] { giveUpClosingMailIfOverdue(); });
    if (mailer_->closingMailEnded) loop.quit();
  });
  poll.start(kClosingMailPollMs);
  loop.exec();
}

}  // namespace locker
