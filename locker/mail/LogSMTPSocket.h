#pragma once

#include "platform/core/Timer.h"
#include "platform/net/SMTPSocket.h"

#include <cstdint>
#include <string>

namespace locker {

class LogSMTPSocket;

// A repeating 10-second timer: while alerts wait for the network in `socket`
// and the network is back, it sends them.
class MailQueueTimer : public platform::Timer {
 public:
  explicit MailQueueTimer(LogSMTPSocket& socket);
  void Action_Event();

 private:
  LogSMTPSocket& socket_;
};

// What was not sent: the server, the recipient it was not sent to (empty for
// the whole mail), the reason without the login, and whether it concerns the
// closing mail.
struct MailNotSent {
  std::string server;
  std::string recipient;
  std::string reason;
  bool closingMail = false;

  // The event log's Action: "Not sent: reason", "Not sent to recipient: reason".
  std::string action() const;
  // One line for the session's journal, whatever the server or a recipient holds.
  std::string journalLine() const;
};

// The log mailer's one socket, App::mailer(). Its events end a send:
// Error and MailSent set waitingAlerts to 0; MessageSent and MessageRefused
// count one alert off. Error (unless the send was given up), MessageRefused
// and RecipientRefused raise SendFailed.
// closingMailEnded ("the closing mail has ended") is set by the first Error or
// MailSent after the closing mail was queued, so alerts mailed earlier in the
// run never stand in for the closing mail. Mail failures are never shown.
// It carries the queue timer, so both live from start-up to quit.
class LogSMTPSocket : public platform::SMTPSocket {
 public:
  LogSMTPSocket();

  // Set by App.mailClosingLog when it queues the closing mail.
  bool closingMailPending = false;
  // The closing mail has ended, sent or not.
  bool closingMailEnded = false;
  // Alerts queued and not yet sent.
  std::int32_t waitingAlerts = 0;

  platform::Event<void(const MailNotSent& failure)> SendFailed;

  // What to record when the closing mail is given up: why the send under
  // way has not ended, without the login. Read before the send is aborted.
  MailNotSent closingMailGivenUp() const;

  void Error_Event(int code, const std::string& reason);
  void MailSent_Event();
  void MessageSent_Event();
  void MessageRefused_Event(const platform::EmailMessage& message, const std::string& reason);
  void RecipientRefused_Event(const platform::EmailMessage& message, const std::string& recipient,
                              const std::string& reason);

 private:
  void sendEnded();
  bool isClosingMail(const platform::EmailMessage& message) const;
  std::string withoutSecrets(std::string reason) const;

  MailQueueTimer queueTimer_{*this};
};

}  // namespace locker
