#include "platform/net/SMTPDialogue.h"

#include "platform/core/Strings.h"

#include <cctype>

namespace platform {
namespace {

// A reason stays readable in the event log however much a server says.
constexpr std::size_t kLongestReplyText = 300;

SMTPDialogue::Step stepOf(std::string_view command) {
  const std::string word = Uppercase(command.substr(0, command.find_first_of(" :")));
  using Step = SMTPDialogue::Step;
  if (word == "EHLO" || word == "HELO") return Step::Hello;
  if (word == "STARTTLS") return Step::StartTls;
  if (word == "AUTH") return Step::Login;
  if (word == "MAIL") return Step::Sender;
  if (word == "RCPT") return Step::Recipient;
  if (word == "DATA") return Step::MessageStart;
  if (word == "QUIT") return Step::Quit;
  return Step::Other;
}

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Calls `line` with each whole line of `data` after what `partial` held,
// without its CR LF; keeps an unfinished last line in `partial`.
template <class Line>
void eachLine(std::string& partial, std::string_view data, Line line) {
  partial.append(data);
  std::size_t start = 0;
  for (std::size_t end = partial.find('\n'); end != std::string::npos;
       end = partial.find('\n', start)) {
    std::string_view whole(partial.data() + start, end - start);
    if (!whole.empty() && whole.back() == '\r') whole.remove_suffix(1);
    line(whole);
    start = end + 1;
  }
  partial.erase(0, start);
}

}  // namespace

void SMTPDialogue::start() {
  const std::lock_guard lock(mutex_);
  pending_ = Step::Connecting;
  awaiting_ = true;
  last_ = {};
  recipients_.clear();
  partialLine_.clear();
  building_ = {};
}

void SMTPDialogue::sent(std::string_view lines) {
  const std::lock_guard lock(mutex_);
  const auto command = [this](std::string_view line) {
    if (line.empty()) return;
    // A line sent after a 334 continues the login: it is not a command, and
    // it may carry the password.
    if (pending_ == Step::Login && last_.code == 334) {
      awaiting_ = true;
      return;
    }
    pending_ = stepOf(line);
    awaiting_ = pending_ != Step::Quit;
  };
  std::string unended;
  eachLine(unended, lines, command);
  command(unended);
}

void SMTPDialogue::received(std::string_view data) {
  const std::lock_guard lock(mutex_);
  eachLine(partialLine_, data, [this](std::string_view line) {
    if (line.size() < 3 || !isDigit(line[0]) || !isDigit(line[1]) || !isDigit(line[2])) return;
    const bool more = line.size() > 3 && line[3] == '-';
    const std::string_view words = line.size() > 4 ? line.substr(4) : std::string_view();
    if (building_.code == 0) {
      building_.code = std::stoi(std::string(line.substr(0, 3)));
      building_.text = std::string(line.substr(0, 3));
    }
    if (!words.empty() && building_.text.size() < kLongestReplyText) {
      building_.text += ' ';
      building_.text += words.substr(0, kLongestReplyText - building_.text.size());
    }
    if (more) return;
    replyComplete(std::move(building_));
    building_ = {};
  });
}

void SMTPDialogue::replyComplete(Reply reply) {
  reply.answered = pending_;
  awaiting_ = false;
  if (pending_ == Step::Quit) return;
  if (pending_ == Step::Recipient) recipients_.push_back(reply);
  // After 354 the text goes out, and the next reply answers it.
  if (pending_ == Step::MessageStart && reply.code == 354) {
    pending_ = Step::MessageText;
    awaiting_ = true;
  }
  last_ = std::move(reply);
}

std::optional<SMTPDialogue::Reply> SMTPDialogue::standingRefusal() const {
  const std::lock_guard lock(mutex_);
  if (awaiting_ || !last_.refusal()) return std::nullopt;
  return last_;
}

std::vector<SMTPDialogue::Reply> SMTPDialogue::recipientReplies() const {
  const std::lock_guard lock(mutex_);
  return recipients_;
}

std::string SMTPDialogue::stallReason() const {
  if (const std::optional<Reply> refusal = standingRefusal()) return refusalReason(*refusal);
  return "the server did not answer in time";
}

std::string SMTPDialogue::refusalReason(const Reply& reply) {
  const char* what = "the server answered: ";
  switch (reply.answered) {
    case Step::Connecting:
    case Step::Hello:
      what = "the server refused the connection: ";
      break;
    case Step::StartTls:
      what = "the server refused STARTTLS: ";
      break;
    case Step::Login:
      what = "the server refused the login: ";
      break;
    case Step::Sender:
      what = "the server refused the sender: ";
      break;
    case Step::Recipient:
      what = "the server refused the recipient: ";
      break;
    case Step::MessageStart:
    case Step::MessageText:
      what = "the server refused the message: ";
      break;
    case Step::Quit:
    case Step::Other:
      break;
  }
  return what + reply.text;
}

}  // namespace platform
