#pragma once

#include "platform/core/Event.h"
#include "platform/net/EmailMessage.h"
#include "platform/net/SMTPSocketTransfer.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// The class library's SMTP socket: a queue of messages that SendMail sends
// through libcurl on a worker thread. SendMail returns at once; the outcome
// arrives as events on the main thread's event loop. Use it on the main thread.
//
// One send takes messages from the front of the queue until it is empty,
// including messages appended while it runs, over one connection:
// MessageSent follows each message the server accepted (which then leaves
// the queue), MailSent follows the end of a send whose queue ran empty.
// A message refused for good, by the server (its sender, every recipient,
// its text: a 5xx reply) or here (a value that would break its header line),
// leaves the queue with MessageRefused, and the send goes on with the next
// one. A recipient refused on its own (by the server, or here for a line
// break) does not cost the others the message: RecipientRefused names it
// before the message's MessageSent or MessageRefused. Any other failure (the
// server not reached, TLS, the login, a refusal for now: a 4xx reply) ends
// the send with Error; that message and the ones behind it stay queued for
// the next SendMail.
//
// Nothing the server does can hold a send for good: every wait for an answer
// ends after StallTimeout, closing a connection waits at most kSmtpQuitWait
// for the answer to QUIT, and Abort (or the socket going away) cuts the
// connection at once.
//
// Security: STARTTLS is used whenever the server offers it (and port 465 is
// TLS from the first byte). A login (Username not empty) is only ever sent
// inside TLS, to every server, loopback included: without TLS the send ends
// with Error. The password goes only to libcurl; it is never logged and
// never part of a reason.
class SMTPSocket {
 public:
  static constexpr int kMessageRefused = kSmtpMessageRefused;
  static constexpr int kBadServer = kSmtpBadServer;
  static constexpr int kGaveUp = kSmtpGaveUp;

  SMTPSocket();
  // A send under way is cut off without events.
  virtual ~SMTPSocket();
  SMTPSocket(const SMTPSocket&) = delete;
  SMTPSocket& operator=(const SMTPSocket&) = delete;

  // Taken by SendMail; a change affects the next send, or the rest of one
  // under way once SendMail is called again.
  std::string Address;  // host name or IP address
  int Port = 25;
  std::string Username;  // authenticates when not empty
  std::string Password;
  // A PEM file of the certificate authorities to trust instead of the system's.
  std::string CertificateAuthorities;
  std::chrono::seconds ConnectTimeout{20};
  // A server that sends nothing for this long (an answer, QUIT's aside) ends the send.
  std::chrono::seconds StallTimeout{60};

  void AppendMessage(EmailMessage message);
  std::size_t MessageCount() const;
  // A copy of the queue, front first.
  std::vector<EmailMessage> Messages() const;

  // Starts sending the queue, or hands the current settings to a send that
  // is already under way. With an empty queue and no send under way it
  // raises MailSent from the event loop.
  void SendMail();
  bool Sending() const;
  // Gives up the send under way: its connection is cut at once and the send
  // ends with Error (kGaveUp); its message stays queued. Does nothing when no
  // send is under way.
  void Abort();
  // Why the send under way has not ended, for whoever gives it up: the
  // server's refusal it is closing after, or that the server has not
  // answered in time.
  std::string StallReason() const;

  // `code` is a CURLcode or kMessageRefused / kBadServer / kGaveUp.
  Event<void(int code, std::string reason)> Error;
  Event<void()> MailSent;
  Event<void(const EmailMessage& message)> MessageSent;
  Event<void(const EmailMessage& message, int code, std::string reason)> MessageRefused;
  Event<void(const EmailMessage& message, std::string recipient, std::string reason)>
      RecipientRefused;

 private:
  struct Shared;
  SMTPSocketSettings settings() const;
  static void work(std::shared_ptr<Shared> shared);
  static bool sendQueue(const std::shared_ptr<Shared>& shared, SMTPSocketOutcome& failure);
  static void reportMessage(const std::shared_ptr<Shared>& shared, EmailMessage message,
                            SMTPSocketOutcome outcome);

  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace platform
