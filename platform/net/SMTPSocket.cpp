#include "platform/net/SMTPSocket.h"

#include "platform/core/MainThread.h"

#include <curl/curl.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <stdexcept>

namespace platform {
namespace {

// libcurl's global set-up is not thread-safe: done once, before any worker.
void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      throw std::runtime_error("libcurl could not be initialised");
  });
}

// An exception must not end the process from a worker: it ends the send.
SMTPSocketOutcome sendGuarded(SMTPSocketTransfer& transfer, const SMTPSocketSettings& settings,
                              const EmailMessage& message) {
  try {
    return transfer.send(settings, message);
  } catch (const std::exception& error) {
    return {CURLE_FAILED_INIT, error.what(), true};
  }
}

}  // namespace

// What the main thread and the worker share. `socket` and `alive` are only
// touched on the main thread (by the events the worker posts).
struct SMTPSocket::Shared {
  mutable std::mutex mutex;
  std::deque<EmailMessage> queue;   // guarded by mutex
  SMTPSocketSettings settings;      // guarded by mutex
  bool sending = false;             // guarded by mutex
  std::atomic<bool> stop{false};    // the socket is going: no more events
  std::atomic<bool> cancel{false};  // the send under way ends now
  OpenSockets sockets;
  SMTPDialogue dialogue;

  SMTPSocket* socket = nullptr;
  bool alive = true;

  // Runs `raise` on the main thread while the socket still exists. The event
  // is copied first, so a handler may delete the socket.
  template <class Raise>
  static void post(const std::shared_ptr<Shared>& shared, Raise raise) {
    postToMain([shared, raise = std::move(raise)] {
      if (shared->alive) raise(*shared->socket);
    });
  }
};

SMTPSocket::SMTPSocket() : shared_(std::make_shared<Shared>()) {
  initialiseCurlOnce();
  shared_->socket = this;
}

SMTPSocket::~SMTPSocket() {
  shared_->alive = false;
  shared_->stop = true;
  shared_->cancel = true;
  shared_->sockets.cutAll();
  if (worker_.joinable()) worker_.join();
}

void SMTPSocket::AppendMessage(EmailMessage message) {
  const std::lock_guard lock(shared_->mutex);
  shared_->queue.push_back(std::move(message));
}

std::size_t SMTPSocket::MessageCount() const {
  const std::lock_guard lock(shared_->mutex);
  return shared_->queue.size();
}

std::vector<EmailMessage> SMTPSocket::Messages() const {
  const std::lock_guard lock(shared_->mutex);
  return {shared_->queue.begin(), shared_->queue.end()};
}

bool SMTPSocket::Sending() const {
  const std::lock_guard lock(shared_->mutex);
  return shared_->sending;
}

SMTPSocketSettings SMTPSocket::settings() const {
  SMTPSocketSettings taken;
  taken.address = Address;
  taken.port = Port;
  taken.username = Username;
  taken.password = Password;
  taken.certificateAuthorities = CertificateAuthorities;
  taken.connectTimeout = ConnectTimeout;
  taken.stallTimeout = StallTimeout;
  return taken;
}

void SMTPSocket::SendMail() {
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->settings = settings();
    if (shared_->sending) return;
    shared_->sending = true;
  }
  // A worker that ended its send has closed its connection and is at most
  // posting its last event.
  if (worker_.joinable()) worker_.join();
  shared_->cancel = false;
  shared_->sockets.reset();
  worker_ = std::thread(work, shared_);
}

void SMTPSocket::Abort() {
  if (!Sending()) return;
  shared_->cancel = true;
  shared_->sockets.cutAll();
}

std::string SMTPSocket::StallReason() const { return shared_->dialogue.stallReason(); }

// Sends from the front of the queue until it is empty or the send fails.
// False when the send failed, with why in `failure`.
bool SMTPSocket::sendQueue(const std::shared_ptr<Shared>& shared, SMTPSocketOutcome& failure) {
  // The connection is closed when this returns, before the send counts as
  // ended, so a send that follows never waits for this one's teardown.
  SMTPSocketTransfer transfer(shared->cancel, shared->sockets, shared->dialogue);
  for (;;) {
    SMTPSocketSettings settings;
    EmailMessage message;
    {
      const std::lock_guard lock(shared->mutex);
      if (shared->queue.empty()) return true;
      settings = shared->settings;
      message = shared->queue.front();
    }
    SMTPSocketOutcome outcome = sendGuarded(transfer, settings, message);
    if (shared->stop) return false;
    if (!outcome && shared->cancel) outcome = {kSmtpGaveUp, "the send was given up", true};
    if (!outcome && outcome.keepMessage) {
      failure = std::move(outcome);
      return false;
    }
    {
      // Only this worker takes messages off the queue, so its front is still
      // the message just sent.
      const std::lock_guard lock(shared->mutex);
      shared->queue.pop_front();
    }
    reportMessage(shared, std::move(message), std::move(outcome));
  }
}

// The events of a message that has left the queue.
void SMTPSocket::reportMessage(const std::shared_ptr<Shared>& shared, EmailMessage message,
                               SMTPSocketOutcome outcome) {
  Shared::post(shared, [shared, message = std::move(message),
                        outcome = std::move(outcome)](SMTPSocket& socket) {
    // Copied first: a handler may delete the socket, and its further events
    // go with it.
    const auto recipientRefused = socket.RecipientRefused;
    const auto messageSent = socket.MessageSent;
    const auto messageRefused = socket.MessageRefused;
    for (const SMTPRecipientRefusal& refusal : outcome.refusedRecipients) {
      if (!shared->alive) return;
      recipientRefused(message, refusal.recipient, refusal.reason);
    }
    if (!shared->alive) return;
    if (outcome) {
      messageSent(message);
    } else {
      messageRefused(message, outcome.code, outcome.reason);
    }
  });
}

void SMTPSocket::work(std::shared_ptr<Shared> shared) {
  SMTPSocketOutcome failure;
  bool sent = true;
  for (;;) {
    sent = sendQueue(shared, failure);
    if (shared->stop) return;
    const std::lock_guard lock(shared->mutex);
    // A message appended while the connection closed goes out on a new one.
    if (!sent || shared->queue.empty()) {
      shared->sending = false;
      break;
    }
  }
  if (!sent) {
    Shared::post(shared, [code = failure.code, reason = failure.reason](SMTPSocket& socket) {
      const auto event = socket.Error;
      event(code, reason);
    });
    return;
  }
  Shared::post(shared, [](SMTPSocket& socket) {
    const auto event = socket.MailSent;
    event();
  });
}

}  // namespace platform
