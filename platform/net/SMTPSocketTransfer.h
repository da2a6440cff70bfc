#pragma once

#include "platform/net/EmailMessage.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Failure codes of our own, beside libcurl's CURLcode values (0 and above).
constexpr int kSmtpMessageRefused =
    -1;                             // the message itself cannot be sent (EmailMessage::problem)
constexpr int kSmtpBadServer = -2;  // the address is not a host or the port is out of range

// What one send connects with, taken from the socket when SendMail is called.
struct SMTPSocketSettings {
  std::string address;
  int port = 25;
  std::string username;
  std::string password;  // a secret: only ever handed to libcurl
  std::string certificateAuthorities;
  bool plainLoginOnLoopback = true;
  std::chrono::seconds connectTimeout{20};
  std::chrono::seconds stallTimeout{60};
};

// The outcome of one message: 0 when the server took it, else a CURLcode (or
// one of the socket's own codes) with a reason that never holds the password.
struct SMTPSocketOutcome {
  int code = 0;
  std::string reason;
  // The failure lies with the server or the settings, not with this message:
  // it stays queued for the next send.
  bool keepMessage = false;
  explicit operator bool() const { return code == 0; }
};

// The URL of the server: smtps:// on port 465 (TLS from the first byte),
// smtp:// elsewhere. None when the address is not a host name or IP address
// or the port is out of range: a typed address never reaches the URL parser
// with a path, user or query of its own.
std::optional<std::string> smtpUrl(const std::string& address, int port);

// Whether logging in without TLS is allowed: only to a loopback server, and
// only when the settings allow that.
bool plainLoginAllowed(const SMTPSocketSettings& settings);

// One libcurl handle on the worker thread. Consecutive messages to the same
// server reuse its connection. `stop` aborts a transfer under way.
class SMTPSocketTransfer {
 public:
  explicit SMTPSocketTransfer(const std::atomic<bool>& stop);
  ~SMTPSocketTransfer();
  SMTPSocketTransfer(const SMTPSocketTransfer&) = delete;
  SMTPSocketTransfer& operator=(const SMTPSocketTransfer&) = delete;

  SMTPSocketOutcome send(const SMTPSocketSettings& settings, const EmailMessage& message);

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
  const std::atomic<bool>& stop_;
};

}  // namespace platform
