#pragma once

#include "platform/core/Guarded.h"

#include <functional>

namespace platform {

template <class Signature>
class Event;

// A bindable event of a control, window or timer: `PBOK->Action = [this] { PBOK_Action(); };`
// Raising an unbound event does nothing and returns the result type's zero value.
template <class R, class... Args>
class Event<R(Args...)> {
 public:
  Event() = default;
  template <class F>
  Event& operator=(F&& handler) {
    handler_ = std::forward<F>(handler);
    return *this;
  }
  explicit operator bool() const { return static_cast<bool>(handler_); }

  R operator()(Args... args) const noexcept {
    if (!handler_) return R();
    return guarded([&]() -> R { return handler_(args...); });
  }

 private:
  std::function<R(Args...)> handler_;
};

}  // namespace platform
