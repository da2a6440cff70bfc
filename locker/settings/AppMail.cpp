// The log mailer's methods of the application object: the socket made at
// start-up, the alert of one log record and the closing mail of the whole log.
#include "locker/core/App.h"
#include "locker/core/FieldText.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/settings/LogMail.h"
#include "locker/settings/LogSMTPSocket.h"
#include "locker/settings/MailNetwork.h"
#include "platform/core/Strings.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/EditField.h"

namespace locker {
namespace {

constexpr int kDefaultPort = 25;

std::string textOf(const platform::EditField& field) { return field.Text().toStdString(); }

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
  if (!SMTPSocket1 || !MainWin::exists()) return;
  MainWin& main = MainWin::instance();
  LogSMTPSocket& socket = *SMTPSocket1;
  const std::string server = textOf(*main.smtpFld);
  const std::string recipients = textOf(*main.ToAddressfld);
  // Checked as App.CancelClose checks them, plus what a mail header cannot hold.
  const bool ready = main.sendlogbox->Value() && main.quitlogbox->Value() && !server.empty() &&
                     !recipients.empty() && fieldTextAllowed(recipients) && !log.empty() &&
                     (!main.authenticateBox->Value() ||
                      (!main.usernameFld->Text().isEmpty() && !main.passwordFld->Text().isEmpty()));
  if (ready) {
    socket.Address = server;
    if (main.PortFld->Text().isEmpty()) {
      socket.Port = kDefaultPort;
      main.PortFld->SetText(QString::number(kDefaultPort));
    } else {
      socket.Port = platform::ToInt32(platform::Val(textOf(*main.PortFld)));
    }
    if (main.authenticateBox->Value()) {
      setLogin(socket, textOf(*main.usernameFld), textOf(*main.passwordFld));
    } else {
      setLogin(socket, {}, {});
    }
    socket.AppendMessage(logMail(recipients, kClosingSubject, log));
    socket.closingMailPending = true;
    socket.SendMail();
  } else {
    // Nothing to mail: the quit that was held for it goes on at the next tick.
    logsent = true;
  }
  main.Quittimer.SetMode(platform::Timer::kModeMultiple);
}

}  // namespace locker
