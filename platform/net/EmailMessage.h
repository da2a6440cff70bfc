#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

// Extra header lines of a message, in the order appended.
class EmailHeaders {
 public:
  void AppendHeader(const std::string& name, const std::string& value) {
    headers_.emplace_back(name, value);
  }
  const std::vector<std::pair<std::string, std::string>>& all() const { return headers_; }

 private:
  std::vector<std::pair<std::string, std::string>> headers_;
};

// A recipient a message did not go to, and why.
struct SMTPRecipientRefusal {
  std::string recipient;
  std::string reason;

  bool operator==(const SMTPRecipientRefusal&) const = default;
};

// One plain-text e-mail as the class library's EmailMessage holds it: sender,
// recipients, subject, body and extra headers. The socket builds the rest of
// the message (date, message id, MIME headers, line ends, encoding).
//
// Every value here may come from the user. A value that would end its header
// line early (CR, LF or any other control character) could add headers or
// SMTP commands of its own. Such a recipient, or one that is not a single
// address, is refused on its own: it is left out of the To header and the
// envelope, and the others still get the message. Any other such value
// refuses the message as a whole: problem() names the first one and the
// socket sends nothing of it.
class EmailMessage {
 public:
  std::string FromAddress;  // the From header; its first address is the envelope sender
  std::string Subject;
  std::string BodyPlainText;  // any line ends; sent as CR LF lines
  EmailHeaders Headers;

  // Adds one address to the To header and the envelope, in order. An empty
  // address is kept in the list but never given to the server.
  void AddRecipient(const std::string& address) { recipients_.push_back(address); }
  const std::vector<std::string>& Recipients() const { return recipients_; }

  // Empty when the message can be sent; otherwise why it cannot.
  std::string problem() const;
  // The recipients left out, each with why, in order.
  std::vector<SMTPRecipientRefusal> refusedRecipients() const;

  // The envelope: bare addresses, without angle brackets; the refused
  // recipients are not in it.
  std::string envelopeSender() const;
  std::vector<std::string> envelopeRecipients() const;

  // The whole message as it goes on the wire after DATA: header lines, an
  // empty line and the body, every line ended by CR LF. `dateHeader` and
  // `messageId` are given so that the text is reproducible.
  std::string wireText(const std::string& dateHeader, const std::string& messageId) const;

 private:
  std::vector<std::string> recipients_;
};

// The address inside angle brackets when there are any ("Ann <ann@x.org>"),
// else the text itself; blanks around it removed.
std::string bareAddress(const std::string& mailbox);

// Why a message cannot go to `recipient` ("Ann <ann@x.org>" or a bare
// address); empty when it can, or when the recipient is empty.
std::string recipientProblem(const std::string& recipient);

// The current local time as a header date: "Tue, 17 Dec 2024 06:00:00 +0100".
std::string emailDateNow();

}  // namespace platform
