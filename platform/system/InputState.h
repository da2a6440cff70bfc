#pragma once

#include "platform/system/InputStateSource.h"

#include <memory>

namespace platform {

// The whole desktop's key, pointer and mouse-button state, for watching whether
// the user is idle. What cannot be read counts as no activity: no key or
// button down, no pointer position, no idle time. Main thread only.
namespace InputState {

std::optional<QPoint> pointerPosition();
bool anyKeyDown();
bool anyButtonDown();
std::optional<std::int64_t> idleMilliseconds();

// Replaces where the state comes from (tests install their own). Null goes
// back to the X server of $DISPLAY, connected on the next question.
void setSource(std::unique_ptr<InputStateSource> source);

}  // namespace InputState
}  // namespace platform
