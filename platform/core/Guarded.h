#pragma once

#include <exception>
#include <type_traits>
#include <utility>

namespace platform {

// Hands an exception that escaped an event handler to the application object.
// Defined with Application; safe to call when no application exists (it then
// writes the error to stderr).
void reportUnhandled(std::exception_ptr error) noexcept;

// Runs a handler so that no exception ever crosses into Qt.
template <class F>
auto guarded(F&& handler) noexcept -> decltype(handler()) {
  try {
    return std::forward<F>(handler)();
  } catch (...) {
    reportUnhandled(std::current_exception());
  }
  if constexpr (!std::is_void_v<decltype(handler())>) return {};
}

}  // namespace platform
