#include "platform/system/InputState.h"

#include "platform/system/X11InputStateSource.h"

namespace platform::InputState {
namespace {

std::unique_ptr<InputStateSource>& installed() {
  static std::unique_ptr<InputStateSource> source;
  return source;
}

InputStateSource& source() {
  std::unique_ptr<InputStateSource>& current = installed();
  if (!current) current = std::make_unique<X11InputStateSource>();
  return *current;
}

}  // namespace

std::optional<QPoint> pointerPosition() { return source().pointerPosition(); }

bool anyKeyDown() { return source().anyKeyDown().value_or(false); }

bool anyButtonDown() { return source().anyButtonDown().value_or(false); }

std::optional<std::int64_t> idleMilliseconds() { return source().idleMilliseconds(); }

void setSource(std::unique_ptr<InputStateSource> replacement) {
  installed() = std::move(replacement);
}

}  // namespace platform::InputState
