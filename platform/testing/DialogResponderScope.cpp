#include "platform/testing/DialogResponderScope.h"

namespace platform::testing {

DialogResponderScope::DialogResponderScope()
    : previous_(
          setDialogResponder([this](const DialogRequest& request) { return respond(request); })) {}

DialogResponderScope::~DialogResponderScope() { setDialogResponder(std::move(previous_)); }

void DialogResponderScope::answer(const DialogAnswer& answer) {
  script_.emplace_back([answer](const DialogRequest&) { return answer; });
}

void DialogResponderScope::answerWith(std::function<DialogAnswer(const DialogRequest&)> respond) {
  script_.push_back(std::move(respond));
}

QStringList DialogResponderScope::texts() const {
  QStringList texts;
  for (const DialogRequest& request : requests_) texts.append(request.text);
  return texts;
}

DialogAnswer DialogResponderScope::respond(const DialogRequest& request) {
  requests_.push_back(request);
  if (script_.empty()) return DialogAnswer{};
  const auto next = std::move(script_.front());
  script_.pop_front();
  return next(request);
}

}  // namespace platform::testing
