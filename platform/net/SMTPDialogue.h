#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the server answered in one transfer, read from libcurl's trace of the
// conversation: its last reply and the step that reply answered, and the
// reply to each RCPT in order. Of the lines going out only the command word
// is looked at; a login's lines (which carry the password) are never kept.
// The worker feeds it; another thread may ask it why a send has not ended.
class SMTPDialogue {
 public:
  enum class Step {
    Connecting,    // the greeting, or anything before it
    Hello,         // EHLO, HELO
    StartTls,      // STARTTLS
    Login,         // AUTH and its continuation lines
    Sender,        // MAIL FROM
    Recipient,     // RCPT TO
    MessageStart,  // DATA
    MessageText,   // the end of the message text
    Quit,          // QUIT
    Other,
  };
  struct Reply {
    int code = 0;      // 0: none yet
    std::string text;  // the code and the server's words, on one line
    Step answered = Step::Connecting;
    bool refusal() const { return code >= 400; }
    bool permanent() const { return code >= 500; }
  };

  // A new transfer begins, on a new connection or one kept from the last.
  void start();
  void sent(std::string_view lines);
  void received(std::string_view data);

  // The last reply that did not answer QUIT, when it refused and no command
  // other than QUIT has gone out since: the refusal the send ends on.
  std::optional<Reply> standingRefusal() const;
  std::vector<Reply> recipientReplies() const;

  // Why a send under way has not ended: the server's refusal that it is
  // closing after, or that the server has not answered in time.
  std::string stallReason() const;

  // The refusal as a reason: what was refused, then the server's words.
  static std::string refusalReason(const Reply& reply);

 private:
  void replyComplete(Reply reply);

  mutable std::mutex mutex_;
  Step pending_ = Step::Connecting;  // the step the next reply answers
  bool awaiting_ = true;
  Reply last_;
  std::vector<Reply> recipients_;
  std::string partialLine_;
  Reply building_;
};

}  // namespace platform
