#pragma once

#include <QPoint>

#include <cstdint>
#include <optional>

namespace platform {

// Where the global input state comes from. Each answer is empty when the source
// cannot tell (no display, no such extension, the connection gone).
class InputStateSource {
 public:
  virtual ~InputStateSource() = default;

  // Global screen coordinates.
  virtual std::optional<QPoint> pointerPosition() = 0;
  virtual std::optional<bool> anyKeyDown() = 0;
  virtual std::optional<bool> anyButtonDown() = 0;
  // Time since the user last pressed, clicked or moved anything.
  virtual std::optional<std::int64_t> idleMilliseconds() = 0;
};

}  // namespace platform
