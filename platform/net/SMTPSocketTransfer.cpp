#include "platform/net/SMTPSocketTransfer.h"

#include <QHostAddress>
#include <QString>
#include <QUuid>

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace platform {
namespace {

constexpr int kSmtpsPort = 465;

struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

bool isHostNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.' || c == '_';
}

bool isIpv6Character(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0 || c == ':' || c == '.';
}

// The host as it stands in a URL: a host name or IPv4 address as it is, an
// IPv6 address in brackets; none for anything else.
std::optional<std::string> urlHost(std::string host) {
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  if (host.empty() || host.size() > 253 || host.front() == '-' || host.front() == '.')
    return std::nullopt;
  if (host.find(':') != std::string::npos) {
    if (!std::all_of(host.begin(), host.end(), isIpv6Character)) return std::nullopt;
    if (QHostAddress(QString::fromStdString(host)).isNull()) return std::nullopt;
    return "[" + host + "]";
  }
  if (!std::all_of(host.begin(), host.end(), isHostNameCharacter)) return std::nullopt;
  return host;
}

// Feeds the message text to libcurl after DATA; libcurl stuffs the dots.
struct Upload {
  const std::string& text;
  std::size_t offset = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* userdata) {
  auto* upload = static_cast<Upload*>(userdata);
  const std::size_t room = size * count;
  const std::size_t left = upload->text.size() - upload->offset;
  const std::size_t taken = std::min(room, left);
  std::memcpy(buffer, upload->text.data() + upload->offset, taken);
  upload->offset += taken;
  return taken;
}

int checkStop(void* userdata, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(userdata)->load() ? 1 : 0;
}

curl_socket_t openSocket(void* userdata, curlsocktype, curl_sockaddr* address) {
  const int descriptor = static_cast<OpenSockets*>(userdata)->open(
      address->family, address->socktype, address->protocol);
  return descriptor < 0 ? CURL_SOCKET_BAD : descriptor;
}

int closeSocket(void* userdata, curl_socket_t descriptor) {
  return static_cast<OpenSockets*>(userdata)->close(descriptor);
}

// Message ids carry the sender's domain, as mail software expects.
std::string messageIdFor(const EmailMessage& message) {
  const std::string sender = message.envelopeSender();
  const auto at = sender.rfind('@');
  const std::string domain =
      at == std::string::npos || at + 1 == sender.size() ? "localhost" : sender.substr(at + 1);
  return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() + "@" + domain;
}

// Follows the conversation: only the protocol lines, never the message text
// or the TLS bytes.
int traceDialogue(CURL*, curl_infotype type, char* data, size_t size, void* userdata) {
  auto* dialogue = static_cast<SMTPDialogue*>(userdata);
  if (type == CURLINFO_HEADER_OUT) dialogue->sent({data, size});
  if (type == CURLINFO_HEADER_IN) dialogue->received({data, size});
  return 0;
}

bool answersTheMessage(SMTPDialogue::Step step) {
  using Step = SMTPDialogue::Step;
  return step == Step::Sender || step == Step::Recipient || step == Step::MessageStart ||
         step == Step::MessageText;
}

// The recipients the server refused while the message went to the others,
// or before it refused the message: RCPT replies pair with the envelope's
// addresses in order.
std::vector<SMTPRecipientRefusal> refusedByServer(const std::vector<std::string>& addresses,
                                                  const std::vector<SMTPDialogue::Reply>& replies) {
  std::vector<SMTPRecipientRefusal> refused;
  for (std::size_t i = 0; i < replies.size() && i < addresses.size(); ++i) {
    if (replies[i].refusal()) refused.push_back({addresses[i], replies[i].text});
  }
  return refused;
}

// The server's refusal of this message (its sender, every recipient or its
// text) drops it when the refusal is for good, and keeps it queued when it
// is for now. Every other failure (reaching the server, TLS, the login, a
// server that stops answering) lies with the server or the settings.
SMTPSocketOutcome failure(CURLcode code, const char* detail, bool login,
                          const SMTPDialogue& dialogue, std::vector<SMTPRecipientRefusal> refused) {
  if (const std::optional<SMTPDialogue::Reply> refusal = dialogue.standingRefusal()) {
    const SMTPDialogue::Reply& reply = *refusal;
    const int failed = static_cast<int>(code);
    const std::string reason = SMTPDialogue::refusalReason(reply);
    if (!answersTheMessage(reply.answered)) return {failed, reason, true};
    if (reply.answered != SMTPDialogue::Step::Recipient)
      return reply.permanent() ? SMTPSocketOutcome{failed, reason, false, std::move(refused)}
                               : SMTPSocketOutcome{failed, reason, true};
    // libcurl gives up only once every recipient is refused.
    const std::vector<SMTPDialogue::Reply> replies = dialogue.recipientReplies();
    if (std::all_of(replies.begin(), replies.end(),
                    [](const SMTPDialogue::Reply& r) { return r.permanent(); }))
      return {failed, "the server refused every recipient", false, std::move(refused)};
    return {failed, reason, true};
  }
  if (code == CURLE_USE_SSL_FAILED && login)
    return {static_cast<int>(code), "the server offers no TLS, and a login goes only over TLS",
            true};
  std::string reason = curl_easy_strerror(code);
  if (detail[0] != '\0') reason += std::string(": ") + detail;
  return {static_cast<int>(code), std::move(reason), true};
}

}  // namespace

int OpenSockets::open(int domain, int type, int protocol) {
  const std::lock_guard lock(mutex_);
  const int descriptor = ::socket(domain, type | SOCK_CLOEXEC, protocol);
  if (descriptor < 0) return -1;
  open_.push_back(descriptor);
  if (cut_) ::shutdown(descriptor, SHUT_RDWR);
  return descriptor;
}

int OpenSockets::close(int descriptor) {
  const std::lock_guard lock(mutex_);
  open_.erase(std::remove(open_.begin(), open_.end(), descriptor), open_.end());
  return ::close(descriptor);
}

void OpenSockets::cutAll() {
  const std::lock_guard lock(mutex_);
  cut_ = true;
  for (const int descriptor : open_) ::shutdown(descriptor, SHUT_RDWR);
}

void OpenSockets::reset() {
  const std::lock_guard lock(mutex_);
  cut_ = false;
}

// Closing the handle says QUIT on a connection it keeps; the answer is
// waited for briefly, never for libcurl's default of two minutes.
struct SMTPSocketTransfer::Handle {
  CURL* curl = curl_easy_init();
  ~Handle() {
    if (curl == nullptr) return;
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                     static_cast<long>(kSmtpQuitWait.count()));
    curl_easy_cleanup(curl);
  }
};

std::optional<std::string> smtpUrl(const std::string& address, int port) {
  if (port < 1 || port > 65535) return std::nullopt;
  const std::optional<std::string> host = urlHost(address);
  if (!host) return std::nullopt;
  const char* scheme = port == kSmtpsPort ? "smtps://" : "smtp://";
  return scheme + *host + ":" + std::to_string(port);
}

SMTPSocketTransfer::SMTPSocketTransfer(const std::atomic<bool>& cancel, OpenSockets& sockets,
                                       SMTPDialogue& dialogue)
    : handle_(std::make_unique<Handle>()),
      cancel_(cancel),
      sockets_(sockets),
      dialogue_(dialogue) {}

SMTPSocketTransfer::~SMTPSocketTransfer() = default;

SMTPSocketOutcome SMTPSocketTransfer::send(const SMTPSocketSettings& settings,
                                           const EmailMessage& message) {
  const std::string problem = message.problem();
  if (!problem.empty())
    return {kSmtpMessageRefused, "message refused: " + problem, false, message.refusedRecipients()};
  const std::optional<std::string> url = smtpUrl(settings.address, settings.port);
  if (!url) return {kSmtpBadServer, "not a server address or port", true};
  CURL* curl = handle_->curl;
  if (curl == nullptr) return {CURLE_FAILED_INIT, curl_easy_strerror(CURLE_FAILED_INIT), true};

  curl_easy_reset(curl);
  const std::string sender = "<" + message.envelopeSender() + ">";
  const std::vector<std::string> addresses = message.envelopeRecipients();
  Slist recipients;
  for (const std::string& address : addresses) {
    curl_slist* grown = curl_slist_append(recipients.get(), ("<" + address + ">").c_str());
    if (grown == nullptr) return {CURLE_OUT_OF_MEMORY, "out of memory", true};
    recipients.release();
    recipients.reset(grown);
  }
  const std::string text = message.wireText(emailDateNow(), messageIdFor(message));
  Upload upload{text};
  std::array<char, CURL_ERROR_SIZE> detail{};

  const bool login = !settings.username.empty();
  // STARTTLS whenever the server offers it; a login never goes out in clear
  // text: any process of this machine may listen on a port, loopback too.
  const long tls = login ? CURLUSESSL_ALL : CURLUSESSL_TRY;

  curl_easy_setopt(curl, CURLOPT_URL, url->c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USE_SSL, tls);
  if (!settings.certificateAuthorities.empty())
    curl_easy_setopt(curl, CURLOPT_CAINFO, settings.certificateAuthorities.c_str());
  if (login) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, settings.username.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, settings.password.c_str());
  }
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, sender.c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
  // A recipient the server refuses does not cost the others the message.
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT_ALLLOWFAILS, 1L);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
  curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT,
                   static_cast<long>(settings.connectTimeout.count()));
  // A server that stops answering ends the send instead of holding it forever.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings.stallTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                   static_cast<long>(settings.stallTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkStop);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancel_);
  curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, openSocket);
  curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, &sockets_);
  curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, closeSocket);
  curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, &sockets_);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail.data());
  curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, traceDialogue);
  curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &dialogue_);
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);

  dialogue_.start();
  const CURLcode code = curl_easy_perform(curl);
  // The handle keeps the connection, not the options' strings: they go with
  // this call.
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, nullptr);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  std::vector<SMTPRecipientRefusal> refused = message.refusedRecipients();
  const std::vector<SMTPRecipientRefusal> byServer =
      refusedByServer(addresses, dialogue_.recipientReplies());
  refused.insert(refused.end(), byServer.begin(), byServer.end());
  if (code == CURLE_OK) return {0, {}, false, std::move(refused)};
  return failure(code, detail.data(), login, dialogue_, std::move(refused));
}

}  // namespace platform
