#pragma once

#include "platform/net/EmailMessage.h"
#include "platform/net/SMTPDialogue.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Failure codes of our own, beside libcurl's CURLcode values (0 and above).
constexpr int kSmtpMessageRefused =
    -1;                             // the message itself cannot be sent (EmailMessage::problem)
constexpr int kSmtpBadServer = -2;  // the address is not a host or the port is out of range
constexpr int kSmtpGaveUp = -3;     // the send was given up (SMTPSocket::Abort)

// How long closing a connection waits for the server's answer to QUIT.
constexpr std::chrono::seconds kSmtpQuitWait{2};

// What one send connects with, taken from the socket when SendMail is called.
struct SMTPSocketSettings {
  std::string address;
  int port = 25;
  std::string username;
  std::string password;  // a secret: only ever handed to libcurl
  std::string certificateAuthorities;
  std::chrono::seconds connectTimeout{20};
  std::chrono::seconds stallTimeout{60};
};

// The outcome of one message: 0 when the server took it, else a CURLcode (or
// one of the socket's own codes) with a reason that never holds the password.
struct SMTPSocketOutcome {
  SMTPSocketOutcome() = default;
  SMTPSocketOutcome(int failed, std::string why, bool keep,
                    std::vector<SMTPRecipientRefusal> refused = {})
      : code(failed),
        reason(std::move(why)),
        keepMessage(keep),
        refusedRecipients(std::move(refused)) {}

  int code = 0;
  std::string reason;
  // The failure lies with the server or the settings, not with this message:
  // it stays queued for the next send.
  bool keepMessage = false;
  // Refused by the server or here, while the message went to the others or
  // was refused as a whole.
  std::vector<SMTPRecipientRefusal> refusedRecipients;
  explicit operator bool() const { return code == 0; }
};

// The URL of the server: smtps:// on port 465 (TLS from the first byte),
// smtp:// elsewhere. None when the address is not a host name or IP address
// or the port is out of range: a typed address never reaches the URL parser
// with a path, user or query of its own.
std::optional<std::string> smtpUrl(const std::string& address, int port);

// The sockets of a transfer, so that another thread can cut them: a shutdown
// ends every wait on them at once (a server that never answers cannot hold
// a send or its teardown). A socket is closed only under the lock, so a cut
// never reaches a descriptor the system has handed out again.
class OpenSockets {
 public:
  int open(int domain, int type, int protocol);  // the descriptor, or -1
  int close(int descriptor);
  // Cuts every open socket, and each one opened until reset().
  void cutAll();
  void reset();

 private:
  std::mutex mutex_;
  std::vector<int> open_;
  bool cut_ = false;
};

// One libcurl handle on the worker thread. Consecutive messages to the same
// server reuse its connection; it is closed when the transfer goes, waiting
// at most kSmtpQuitWait for the server's answer. `cancel` aborts a transfer
// under way; its connections are opened through `sockets`; what the server
// answers is followed in `dialogue`.
//
// A login goes out only inside TLS, whatever the server's address: a server
// that offers no STARTTLS (and is not on port 465) gets none, and the send
// fails. Without a login, STARTTLS is still used whenever it is offered.
class SMTPSocketTransfer {
 public:
  SMTPSocketTransfer(const std::atomic<bool>& cancel, OpenSockets& sockets, SMTPDialogue& dialogue);
  ~SMTPSocketTransfer();
  SMTPSocketTransfer(const SMTPSocketTransfer&) = delete;
  SMTPSocketTransfer& operator=(const SMTPSocketTransfer&) = delete;

  SMTPSocketOutcome send(const SMTPSocketSettings& settings, const EmailMessage& message);

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
  const std::atomic<bool>& cancel_;
  OpenSockets& sockets_;
  SMTPDialogue& dialogue_;
};

}  // namespace platform
