#pragma once

#include "platform/system/InputStateSource.h"

#include <memory>
#include <string>

struct xcb_connection_t;

namespace platform {

// Reads the input state of an X server through its own connection, whatever
// the Qt platform plugin is: pointer and buttons (QueryPointer), keys
// (QueryKeymap), idle time (MIT-SCREEN-SAVER). A display that cannot be
// opened, or one that went away, answers nothing.
class X11InputStateSource : public InputStateSource {
 public:
  // An empty name means $DISPLAY.
  explicit X11InputStateSource(const std::string& displayName = {});
  ~X11InputStateSource() override;

  bool connected() const;

  std::optional<QPoint> pointerPosition() override;
  std::optional<bool> anyKeyDown() override;
  std::optional<bool> anyButtonDown() override;
  std::optional<std::int64_t> idleMilliseconds() override;

 private:
  struct Disconnect {
    void operator()(xcb_connection_t* connection) const;
  };
  struct Pointer {
    QPoint position;
    bool anyButtonDown;
  };
  std::optional<Pointer> queryPointer();

  std::unique_ptr<xcb_connection_t, Disconnect> connection_;
  std::uint32_t root_ = 0;
  bool hasScreenSaver_ = false;
};

}  // namespace platform
