#include "platform/system/X11InputStateSource.h"

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

// xcb hands out replies allocated with malloc.
template <class Reply>
struct ReplyFree {
  void operator()(Reply* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, ReplyFree<Reply>>;

constexpr std::uint16_t kAnyButton = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 |
                                     XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5;

}  // namespace

void X11InputStateSource::Disconnect::operator()(xcb_connection_t* connection) const {
  xcb_disconnect(connection);
}

X11InputStateSource::X11InputStateSource(const std::string& displayName) {
  int screenNumber = 0;
  // xcb_connect always returns an object, an errored one on failure, which
  // must still be disconnected.
  connection_.reset(
      xcb_connect(displayName.empty() ? nullptr : displayName.c_str(), &screenNumber));
  if (xcb_connection_has_error(connection_.get())) {
    connection_.reset();
    return;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_.get()));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem == 0) {
    connection_.reset();
    return;
  }
  root_ = screens.data->root;
  const xcb_query_extension_reply_t* saver =
      xcb_get_extension_data(connection_.get(), &xcb_screensaver_id);
  hasScreenSaver_ = saver && saver->present;
}

X11InputStateSource::~X11InputStateSource() = default;

bool X11InputStateSource::connected() const {
  return connection_ && !xcb_connection_has_error(connection_.get());
}

std::optional<X11InputStateSource::Pointer> X11InputStateSource::queryPointer() {
  if (!connected()) return std::nullopt;
  ReplyPtr<xcb_query_pointer_reply_t> reply(xcb_query_pointer_reply(
      connection_.get(), xcb_query_pointer(connection_.get(), root_), nullptr));
  if (!reply) return std::nullopt;
  return Pointer{QPoint(reply->root_x, reply->root_y), (reply->mask & kAnyButton) != 0};
}

std::optional<QPoint> X11InputStateSource::pointerPosition() {
  const auto pointer = queryPointer();
  if (!pointer) return std::nullopt;
  return pointer->position;
}

std::optional<bool> X11InputStateSource::anyButtonDown() {
  const auto pointer = queryPointer();
  if (!pointer) return std::nullopt;
  return pointer->anyButtonDown;
}

std::optional<bool> X11InputStateSource::anyKeyDown() {
  if (!connected()) return std::nullopt;
  ReplyPtr<xcb_query_keymap_reply_t> reply(
      xcb_query_keymap_reply(connection_.get(), xcb_query_keymap(connection_.get()), nullptr));
  if (!reply) return std::nullopt;
  return std::any_of(std::begin(reply->keys), std::end(reply->keys),
                     [](std::uint8_t bits) { return bits != 0; });
}

std::optional<std::int64_t> X11InputStateSource::idleMilliseconds() {
  if (!connected() || !hasScreenSaver_) return std::nullopt;
  ReplyPtr<xcb_screensaver_query_info_reply_t> reply(xcb_screensaver_query_info_reply(
      connection_.get(), xcb_screensaver_query_info(connection_.get(), root_), nullptr));
  if (!reply) return std::nullopt;
  return reply->ms_since_user_input;
}

}  // namespace platform
