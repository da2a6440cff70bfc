#pragma once

#include "platform/ui/Dialogs.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace platform::testing {

// For the life of the scope every dialog goes to this responder instead of the
// screen: each request is recorded and answered from the script, in order; once
// the script is used up a request gets the default answer (the default button of
// a message, Cancel for a file dialog). Scopes nest; the previous responder comes
// back when the scope ends.
class DialogResponderScope {
 public:
  DialogResponderScope();
  ~DialogResponderScope();
  DialogResponderScope(const DialogResponderScope&) = delete;
  DialogResponderScope& operator=(const DialogResponderScope&) = delete;

  void answer(const DialogAnswer& answer);
  void answerButton(const QString& caption) { answer(DialogAnswer::Caption(caption)); }
  void answerPath(const QString& path) { answer(DialogAnswer::Chosen(path)); }
  void answerCancel() { answer(DialogAnswer::Cancelled()); }
  // Answers the next request by calling `respond`, which may act on the program
  // while the dialog is up (the code that showed it is still waiting).
  void answerWith(std::function<DialogAnswer(const DialogRequest&)> respond);

  const std::vector<DialogRequest>& requests() const { return requests_; }
  // The text of each request, in order.
  QStringList texts() const;
  int pending() const { return static_cast<int>(script_.size()); }

 private:
  DialogAnswer respond(const DialogRequest& request);

  std::deque<std::function<DialogAnswer(const DialogRequest&)>> script_;
  std::vector<DialogRequest> requests_;
  DialogResponder previous_;
};

}  // namespace platform::testing
