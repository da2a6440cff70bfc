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

// The log mailer's one socket, App.mailer. Its events end a send:
// Error and MailSent set waitingAlerts to 0, MessageSent counts one alert off.
// Error also raises SendFailed with the server and the reason.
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

  // A send failed (not one given up): the server and the reason, without the login.
  platform::Event<void(const std::string& server, const std::string& reason)> SendFailed;

  void Error_Event(int code, const std::string& reason);
  void MailSent_Event();
  void MessageSent_Event();

 private:
  void sendEnded();
  std::string withoutSecrets(std::string reason) const;

  MailQueueTimer queueTimer_{*this};
};

}  // namespace locker
