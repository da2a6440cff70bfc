// The log mailer's methods of the application object: the socket made at
// start-up, the alert of one log record and the closing mail of the whole log.
#include "locker/core/App.h"
#include "locker/core/FieldText.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/settings/ClosingMail.h"
#include "locker/settings/LogMail.h"
#include "locker/settings/LogSMTPSocket.h"
#include "locker/settings/MailNetwork.h"
#include "platform/core/Guarded.h"
#include "platform/core/Strings.h"
#include "platform/ui/EditField.h"

#include <QEventLoop>
#include <QTimer>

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

}  // namespace

void App::createMailSocket() { SMTPSocket1 = std::make_shared<LogSMTPSocket>(); }

void App::DoSend(const std::string& line) {
  if (!SMTPSocket1 || logsmtpserver.empty()) return;
  LogSMTPSocket& socket = *SMTPSocket1;
  socket.Address = logsmtpserver;
  socket.Port = logport != 0 ? logport : kDefaultPort;
  if (logauth) {
    if (loguser.empty() || logpass.empty()) return;
    setLogin(socket, loguser, logpass);
  } else {
    setLogin(socket, {}, {});
  }
  if (log.empty() || logtoadd.empty() || !fieldTextAllowed(logtoadd)) return;
  socket.AppendMessage(logMail(logtoadd, kAlertSubject, line));
  if (mailNetworkConnected()) {
    socket.SendMail();
    mailQ = 0;
  } else {
    ++mailQ;
  }
}

void App::DoQuitsend() {
  // Nothing to mail: the quit that was held for it goes on at the next tick.
  if (!startClosingMail(quitMailLimit)) logsent = true;
  if (MainWin::exists()) MainWin::instance().Quittimer.SetMode(platform::Timer::kModeMultiple);
}

bool App::startClosingMail(std::chrono::milliseconds limit) {
  if (!SMTPSocket1 || log.empty()) return false;
  const ClosingMailSettings mail = closingMailSettings();
  if (!mail.complete()) return false;
  LogSMTPSocket& socket = *SMTPSocket1;
  socket.Address = mail.server;
  if (mail.port.empty()) {
    socket.Port = kDefaultPort;
    if (MainWin::exists()) MainWin::instance().PortFld->SetText(QString::number(kDefaultPort));
  } else {
    socket.Port = platform::ToInt32(platform::Val(mail.port));
  }
  if (mail.login) {
    setLogin(socket, mail.user, mail.password);
  } else {
    setLogin(socket, {}, {});
  }
  socket.AppendMessage(logMail(mail.recipients, kClosingSubject, log));
  socket.closingMailPending = true;
  closingMailDeadline_ = std::chrono::steady_clock::now() + limit;
  socket.SendMail();
  if (e) e->setToolTip(kSendingLogTip);
  return true;
}

bool App::closingMailUnderWay() const { return SMTPSocket1 && SMTPSocket1->closingMailPending; }

void App::giveUpClosingMailIfOverdue() {
  if (!closingMailUnderWay() || std::chrono::steady_clock::now() < closingMailDeadline_) return;
  SMTPSocket1->closingMailPending = false;
  SMTPSocket1->Abort();
  logMailNotSent(*this, SMTPSocket1->Address, "the server did not answer in time");
  logsent = true;
}

void App::mailLogAndWait(std::chrono::milliseconds limit) {
  if (!startClosingMail(limit)) return;
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
    platform::guarded([this] { giveUpClosingMailIfOverdue(); });
    if (logsent) loop.quit();
  });
  poll.start(kClosingMailPollMs);
  loop.exec();
}

}  // namespace locker
