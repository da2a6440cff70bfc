#include "platform/net/EmailMessage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace platform {
namespace {

// The headers the socket writes itself: a second one would contradict it.
constexpr std::array<std::string_view, 8> kBuiltHeaders = {
    "date",       "from",         "to",           "subject",
    "message-id", "mime-version", "content-type", "content-transfer-encoding"};

bool isControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

// A header value stays on its line: no CR, LF or other control character
// (a TAB is blank space inside a header).
bool fitsOneHeaderLine(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char c) { return c != '\t' && isControl(c); });
}

// What may stand between the angle brackets of MAIL FROM and RCPT TO.
bool isEnvelopeAddress(std::string_view address) {
  if (address.empty()) return false;
  return std::none_of(address.begin(), address.end(), [](char c) {
    return isControl(c) || c == ' ' || c == '<' || c == '>' || c == ',';
  });
}

bool isHeaderName(std::string_view name) {
  if (name.empty() || name.size() > 76) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return c > ' ' && c < 0x7f && c != ':'; });
}

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string bareAddress(const std::string& mailbox) {
  const auto open = mailbox.find('<');
  if (open == std::string::npos) return trimmed(mailbox);
  const auto close = mailbox.find('>', open + 1);
  if (close == std::string::npos) return trimmed(mailbox);
  return trimmed(std::string_view(mailbox).substr(open + 1, close - open - 1));
}

std::string EmailMessage::envelopeSender() const {
  return bareAddress(FromAddress.substr(0, FromAddress.find(',')));
}

std::string recipientProblem(const std::string& recipient) {
  if (!fitsOneHeaderLine(recipient)) return "the address holds a line break or control character";
  const std::string address = bareAddress(recipient);
  if (!address.empty() && !isEnvelopeAddress(address)) return "not one address";
  return {};
}

std::vector<SMTPRecipientRefusal> EmailMessage::refusedRecipients() const {
  std::vector<SMTPRecipientRefusal> refused;
  for (const std::string& recipient : recipients_) {
    std::string why = recipientProblem(recipient);
    if (!why.empty()) refused.push_back({recipient, std::move(why)});
  }
  return refused;
}

std::vector<std::string> EmailMessage::envelopeRecipients() const {
  std::vector<std::string> addresses;
  for (const std::string& recipient : recipients_) {
    if (!recipientProblem(recipient).empty()) continue;
    std::string address = bareAddress(recipient);
    if (!address.empty()) addresses.push_back(std::move(address));
  }
  return addresses;
}

std::string EmailMessage::problem() const {
  if (envelopeRecipients().empty()) return "no recipient it can go to";
  if (!fitsOneHeaderLine(FromAddress)) return "the sender holds a line break or control character";
  if (!fitsOneHeaderLine(Subject)) return "the subject holds a line break or control character";
  for (const auto& [name, value] : Headers.all()) {
    if (!isHeaderName(name)) return "a header name is not a header name";
    const std::string lower = lowerCase(name);
    if (std::find(kBuiltHeaders.begin(), kBuiltHeaders.end(), lower) != kBuiltHeaders.end())
      return "the header " + name + " is written by the socket";
    if (!fitsOneHeaderLine(value)) return "a header value holds a line break or control character";
  }
  if (BodyPlainText.find('\0') != std::string::npos) return "the body holds a NUL character";
  if (!isEnvelopeAddress(envelopeSender())) return "the sender is not one address";
  return {};
}

}  // namespace platform
