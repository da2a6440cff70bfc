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
// the queue), MailSent follows the end of a send whose queue ran empty. The
// first failure ends the send with Error instead. When the server refused
// the message (its sender, a recipient or its text), or it was refused here
// because a value would break its header line, that message is dropped;
// after any other failure (the server not reached, TLS, the login) it stays
// queued for the next SendMail. Messages behind it stay queued.
//
// Nothing the server does can hold a send for good: every wait for an answer
// ends after StallTimeout, closing a connection waits at most kSmtpQuitWait
// for the answer to QUIT, and Abort (or the socket going away) cuts the
// connection at once.
//
// Security: STARTTLS is used whenever the server offers it (and port 465 is
// TLS from the first byte). A login (Username not empty) is never sent in
// clear text: without TLS the send fails with Error, unless the server is on
// loopback and PlainLoginOnLoopback is set. The password goes only to libcurl;
// it is never logged and never part of an error's reason.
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
  bool PlainLoginOnLoopback = true;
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

  // `code` is a CURLcode or kMessageRefused / kBadServer / kGaveUp.
  Event<void(int code, std::string reason)> Error;
  Event<void()> MailSent;
  Event<void(const EmailMessage& message)> MessageSent;

 private:
  struct Shared;
  SMTPSocketSettings settings() const;
  static void work(std::shared_ptr<Shared> shared);
  static bool sendQueue(const std::shared_ptr<Shared>& shared, SMTPSocketOutcome& failure);

  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace platform
