#include "XMonitors.h"

#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace guardtest {
namespace {

xcb_extension_t randrExtension = {"RANDR", 0};

constexpr std::uint8_t kQueryVersion = 0;
constexpr std::uint8_t kGetScreenResourcesCurrent = 25;
constexpr std::uint8_t kSetMonitor = 43;
constexpr std::uint8_t kDeleteMonitor = 44;

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
using Reply = std::unique_ptr<std::uint8_t, FreeReply>;

// `body` holds the whole request, its first four bytes left for xcb to fill.
unsigned int send(xcb_connection_t* c, std::uint8_t minor, std::vector<std::uint8_t>& body,
                  bool expectsReply) {
  iovec parts[3] = {};
  parts[2].iov_base = body.data();
  parts[2].iov_len = body.size();
  const xcb_protocol_request_t request = {1, &randrExtension, minor, !expectsReply};
  return xcb_send_request(c, XCB_REQUEST_CHECKED, parts + 2, &request);
}

Reply reply(xcb_connection_t* c, unsigned int sequence) {
  xcb_generic_error_t* error = nullptr;
  Reply answer(static_cast<std::uint8_t*>(xcb_wait_for_reply(c, sequence, &error)));
  std::free(error);
  return answer;
}

bool succeeded(xcb_connection_t* c, unsigned int sequence) {
  xcb_generic_error_t* error = xcb_request_check(c, xcb_void_cookie_t{sequence});
  const bool ok = error == nullptr;
  std::free(error);
  return ok;
}

template <class T>
void put(std::vector<std::uint8_t>& body, T value) {
  const auto at = body.size();
  body.resize(at + sizeof(T));
  std::memcpy(body.data() + at, &value, sizeof(T));
}

template <class T>
T get(const std::uint8_t* data, std::size_t at) {
  T value;
  std::memcpy(&value, data + at, sizeof(T));
  return value;
}

}  // namespace

XMonitors::XMonitors(xcb_connection_t* connection) : connection_(connection) {
  root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  queryVersion();
}

bool XMonitors::queryVersion() {
  std::vector<std::uint8_t> body(4);
  put<std::uint32_t>(body, 1);
  put<std::uint32_t>(body, 5);
  return reply(connection_, send(connection_, kQueryVersion, body, true)) != nullptr;
}

unsigned int XMonitors::firstOutput() {
  std::vector<std::uint8_t> body(4);
  put<std::uint32_t>(body, root_);
  Reply answer = reply(connection_, send(connection_, kGetScreenResourcesCurrent, body, true));
  if (!answer) return 0;
  const auto crtcs = get<std::uint16_t>(answer.get(), 16);
  const auto outputs = get<std::uint16_t>(answer.get(), 18);
  if (outputs == 0) return 0;
  return get<std::uint32_t>(answer.get(), 32 + 4 * static_cast<std::size_t>(crtcs));
}

unsigned int XMonitors::atom(const std::string& name) {
  xcb_intern_atom_reply_t* answer = xcb_intern_atom_reply(
      connection_,
      xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
      nullptr);
  const unsigned int value = answer ? answer->atom : 0;
  std::free(answer);
  return value;
}

bool XMonitors::set(const std::string& name, const QRect& area, bool primary) {
  const unsigned int output = primary ? firstOutput() : 0;
  std::vector<std::uint8_t> body(4);
  put<std::uint32_t>(body, root_);
  put<std::uint32_t>(body, atom(name));
  put<std::uint8_t>(body, primary ? 1 : 0);
  put<std::uint8_t>(body, 0);  // not automatic
  put<std::uint16_t>(body, output != 0 ? 1 : 0);
  put<std::int16_t>(body, static_cast<std::int16_t>(area.x()));
  put<std::int16_t>(body, static_cast<std::int16_t>(area.y()));
  put<std::uint16_t>(body, static_cast<std::uint16_t>(area.width()));
  put<std::uint16_t>(body, static_cast<std::uint16_t>(area.height()));
  put<std::uint32_t>(body, static_cast<std::uint32_t>(area.width() / 4));  // about 100 dpi
  put<std::uint32_t>(body, static_cast<std::uint32_t>(area.height() / 4));
  if (output != 0) put<std::uint32_t>(body, output);
  return succeeded(connection_, send(connection_, kSetMonitor, body, false));
}

bool XMonitors::remove(const std::string& name) {
  std::vector<std::uint8_t> body(4);
  put<std::uint32_t>(body, root_);
  put<std::uint32_t>(body, atom(name));
  return succeeded(connection_, send(connection_, kDeleteMonitor, body, false));
}

}  // namespace guardtest
