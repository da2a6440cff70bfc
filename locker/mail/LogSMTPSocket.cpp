#include "locker/mail/LogSMTPSocket.h"

#include "locker/core/FieldText.h"
#include "locker/mail/LogMail.h"
#include "locker/mail/MailNetwork.h"

namespace locker {
namespace {

constexpr int kMailQueuePeriodMs = 10000;

}  // namespace

std::string MailNotSent::action() const {
  return (recipient.empty() ? "Not sent" : "Not sent to " + recipient) + ": " + reason;
}

std::string MailNotSent::journalLine() const {
  const std::string to = recipient.empty() ? "" : " to " + recipient;
  return controlsAsSpaces("Vorsel: the closing log mail to " + server + " was not sent" + to +
                          ": " + reason);
}

MailQueueTimer::MailQueueTimer(LogSMTPSocket& socket) : socket_(socket) {
  Action = [this] { Action_Event(); };
  SetPeriod(kMailQueuePeriodMs);
  SetMode(kModeMultiple);
}

void MailQueueTimer::Action_Event() {
  // The count itself is left to the socket's events.
  if (socket_.waitingAlerts != 0 && mailNetworkConnected()) socket_.SendMail();
}

LogSMTPSocket::LogSMTPSocket() {
  Error = [this](int code, const std::string& reason) { Error_Event(code, reason); };
  MailSent = [this] { MailSent_Event(); };
  MessageSent = [this](const platform::EmailMessage&) { MessageSent_Event(); };
  MessageRefused = [this](const platform::EmailMessage& message, int, const std::string& reason) {
    MessageRefused_Event(message, reason);
  };
  RecipientRefused = [this](const platform::EmailMessage& message, const std::string& recipient,
                            const std::string& reason) {
    RecipientRefused_Event(message, recipient, reason);
  };
}

void LogSMTPSocket::Error_Event(int code, const std::string& reason) {
  // A send given up has been recorded by whoever gave it up.
  if (code != kGaveUp) SendFailed({Address, {}, withoutSecrets(reason), closingMailPending});
  sendEnded();
}

void LogSMTPSocket::MessageRefused_Event(const platform::EmailMessage& message,
                                         const std::string& reason) {
  SendFailed({Address, {}, withoutSecrets(reason), isClosingMail(message)});
  // It has left the queue as a sent one does.
  --waitingAlerts;
}

void LogSMTPSocket::RecipientRefused_Event(const platform::EmailMessage& message,
                                           const std::string& recipient,
                                           const std::string& reason) {
  SendFailed({Address, recipient, withoutSecrets(reason), isClosingMail(message)});
}

MailNotSent LogSMTPSocket::closingMailGivenUp() const {
  return {Address, {}, withoutSecrets(StallReason()), /*closingMail=*/true};
}

bool LogSMTPSocket::isClosingMail(const platform::EmailMessage& message) const {
  return closingMailPending && message.Subject == kClosingSubject;
}

// The socket keeps the password out of its reasons; a server's own words
// might still echo the login, so neither is written to the log.
std::string LogSMTPSocket::withoutSecrets(std::string reason) const {
  for (const std::string& secret : {Password, Username}) {
    if (secret.empty()) continue;
    for (auto at = reason.find(secret); at != std::string::npos; at = reason.find(secret, at))
      reason.replace(at, secret.size(), "***");
  }
  return reason;
}

void LogSMTPSocket::MailSent_Event() { sendEnded(); }

void LogSMTPSocket::MessageSent_Event() { --waitingAlerts; }

void LogSMTPSocket::sendEnded() {
  waitingAlerts = 0;
  if (closingMailPending) {
    closingMailPending = false;
    closingMailEnded = true;
  }
}

}  // namespace locker
