#include "locker/settings/LogSMTPSocket.h"

#include "locker/core/App.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/settings/MailNetwork.h"
#include "locker/settings/SettingsTabs.h"

namespace locker {
namespace {

constexpr int kMailQueuePeriodMs = 10000;

}  // namespace

MailQueueTimer::MailQueueTimer() {
  Action = [this] { Action_Event(); };
  SetPeriod(kMailQueuePeriodMs);
  SetMode(kModeMultiple);
}

void MailQueueTimer::Action_Event() {
  App& app = App::instance();
  // The count itself is left to the socket's events.
  if (app.mailQ != 0 && mailNetworkConnected() && app.SMTPSocket1) app.SMTPSocket1->SendMail();
}

LogSMTPSocket::LogSMTPSocket() {
  Error = [this](int, const std::string&) { Error_Event(); };
  MailSent = [this] { MailSent_Event(); };
  MessageSent = [this](const platform::EmailMessage&) { MessageSent_Event(); };
}

void LogSMTPSocket::Error_Event() { sendEnded(); }

void LogSMTPSocket::MailSent_Event() { sendEnded(); }

void LogSMTPSocket::MessageSent_Event() { --App::instance().mailQ; }

void LogSMTPSocket::sendEnded() {
  App& app = App::instance();
  app.mailQ = 0;
  if (closingMailPending) {
    closingMailPending = false;
    app.logsent = true;
  }
}

void Quittimer_Action() {
  App& app = App::instance();
  if (app.logsent) app.Quit(0);
}

void bindLogMailer(MainWin& win) {
  win.Quittimer.Action = [] { Quittimer_Action(); };
}

}  // namespace locker
