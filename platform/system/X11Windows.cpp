#include "platform/system/X11Windows.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <xcb/res.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

#include <cstdlib>
#include <thread>

namespace platform {
namespace {

constexpr auto kRetryAfterFailure = std::chrono::seconds(5);
constexpr auto kDestroyedPoll = std::chrono::milliseconds(2);

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

std::string currentDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display ? display : "";
}

}  // namespace

struct X11Windows::Connection {
  std::string name;
  xcb_connection_t* xcb = nullptr;
  xcb_ewmh_connection_t ewmh{};
  bool ewmhReady = false;
  int screen = 0;
  xcb_window_t root = XCB_NONE;
  xcb_atom_t deleteWindow = XCB_NONE;
  bool hasResource = false;
  std::unique_ptr<QSocketNotifier> notifier;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    notifier.reset();
    if (ewmhReady) xcb_ewmh_connection_wipe(&ewmh);
    if (xcb) xcb_disconnect(xcb);
  }
  bool broken() const { return xcb_connection_has_error(xcb) != 0; }
};

X11Windows& X11Windows::shared() {
  static X11Windows instance;
  return instance;
}

X11Windows::X11Windows(std::string displayName) : fixedName_(std::move(displayName)) {}

X11Windows::~X11Windows() = default;

X11Windows::Connection* X11Windows::connection() {
  std::string name = fixedName_.empty() ? currentDisplay() : fixedName_;
  if (connection_ && (connection_->broken() || connection_->name != name)) {
    connection_.reset();
    cacheValid_ = false;
  }
  if (!connection_ && !name.empty()) {
    bool recentlyFailed =
        name == failedName_ && std::chrono::steady_clock::now() - failedAt_ < kRetryAfterFailure;
    if (!recentlyFailed) open(name);
  }
  if (connection_) readEvents();
  return connection_.get();
}

void X11Windows::open(const std::string& name) {
  auto opened = std::make_unique<Connection>();
  opened->name = name;
  opened->xcb = xcb_connect(name.c_str(), &opened->screen);
  bool ready = !opened->broken();
  if (ready) {
    xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(opened->xcb, &opened->ewmh);
    opened->ewmhReady = xcb_ewmh_init_atoms_replies(&opened->ewmh, cookies, nullptr) != 0;
    ready = opened->ewmhReady && opened->screen < opened->ewmh.nb_screens;
  }
  if (!ready) {
    failedName_ = name;
    failedAt_ = std::chrono::steady_clock::now();
    return;
  }
  opened->root = opened->ewmh.screens[opened->screen]->root;
  const char kDelete[] = "WM_DELETE_WINDOW";
  Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
      opened->xcb, xcb_intern_atom(opened->xcb, 0, sizeof kDelete - 1, kDelete), nullptr));
  if (atom) opened->deleteWindow = atom->atom;
  const xcb_query_extension_reply_t* resource = xcb_get_extension_data(opened->xcb, &xcb_res_id);
  opened->hasResource = resource && resource->present;
  // Hear new top-level windows and changes of the client list and active window.
  std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(opened->xcb, opened->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(opened->xcb);
  if (QCoreApplication::instance()) {
    opened->notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(opened->xcb),
                                                         QSocketNotifier::Read);
    connect(opened->notifier.get(), &QSocketNotifier::activated, this, [this] { readEvents(); });
  }
  connection_ = std::move(opened);
  cacheValid_ = false;
}

// Only notes what changed; the signals go out from the event loop, so a query
// that happens to read events never calls back into its caller.
void X11Windows::readEvents() {
  Connection* c = connection_.get();
  if (!c) return;
  while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(c->xcb)}) {
    switch (event->response_type & 0x7f) {
      case XCB_MAP_NOTIFY: {
        auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
        cacheValid_ = false;
        if (!map->override_redirect) windowsPending_ = true;
        break;
      }
      case XCB_UNMAP_NOTIFY:
      case XCB_DESTROY_NOTIFY:
      case XCB_REPARENT_NOTIFY:
        cacheValid_ = false;
        break;
      case XCB_PROPERTY_NOTIFY: {
        auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event.get());
        if (property->window != c->root) break;
        if (property->atom == c->ewmh._NET_CLIENT_LIST) {
          cacheValid_ = false;
          windowsPending_ = true;
        } else if (property->atom == c->ewmh._NET_ACTIVE_WINDOW) {
          activePending_ = true;
        }
        break;
      }
      default:
        break;
    }
  }
  if (c->broken()) {
    cacheValid_ = false;
    if (c->notifier) c->notifier->setEnabled(false);
  }
  if ((windowsPending_ || activePending_) && !emitScheduled_) {
    emitScheduled_ = true;
    QMetaObject::invokeMethod(
        this, [this] { emitPending(); }, Qt::QueuedConnection);
  }
}

void X11Windows::emitPending() {
  emitScheduled_ = false;
  if (windowsPending_) {
    windowsPending_ = false;
    emit windowsChanged();
  }
  if (activePending_) {
    activePending_ = false;
    emit activeWindowChanged();
  }
}

bool X11Windows::available() { return connection() != nullptr; }

bool X11Windows::hasWindowManager() {
  Connection* c = connection();
  return c && managed(c);
}

bool X11Windows::managed(Connection* c) {
  // A running manager names a window that names itself (EWMH _NET_SUPPORTING_WM_CHECK).
  xcb_window_t check = XCB_NONE;
  if (!xcb_ewmh_get_supporting_wm_check_reply(
          &c->ewmh, xcb_ewmh_get_supporting_wm_check(&c->ewmh, c->root), &check, nullptr)) {
    return false;
  }
  xcb_window_t self = XCB_NONE;
  if (!xcb_ewmh_get_supporting_wm_check_reply(
          &c->ewmh, xcb_ewmh_get_supporting_wm_check(&c->ewmh, check), &self, nullptr)) {
    return false;
  }
  return self == check && check != XCB_NONE;
}

std::vector<std::uint32_t> X11Windows::topLevelWindows(Connection* c) {
  std::vector<std::uint32_t> windows;
  if (managed(c)) {
    xcb_ewmh_get_windows_reply_t clients;
    if (xcb_ewmh_get_client_list_reply(&c->ewmh, xcb_ewmh_get_client_list(&c->ewmh, c->screen),
                                       &clients, nullptr)) {
      windows.assign(clients.windows, clients.windows + clients.windows_len);
      xcb_ewmh_get_windows_reply_wipe(&clients);
      return windows;
    }
  }
  Reply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(c->xcb, xcb_query_tree(c->xcb, c->root), nullptr));
  if (!tree) return windows;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  int count = xcb_query_tree_children_length(tree.get());
  std::vector<xcb_get_window_attributes_cookie_t> cookies;
  cookies.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    cookies.push_back(xcb_get_window_attributes(c->xcb, children[i]));
  }
  for (int i = 0; i < count; ++i) {
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c->xcb, cookies[static_cast<std::size_t>(i)], nullptr));
    if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
        !attributes->override_redirect && attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT) {
      windows.push_back(children[i]);
    }
  }
  return windows;
}

// The owner comes first from X-Resource, which the server knows from the
// client's socket and no client can forge, and which stays right for clients
// in a pid namespace; _NET_WM_PID, set by the client itself, when it is silent.
std::vector<X11Windows::ClientWindow> X11Windows::describe(
    Connection* c, const std::vector<std::uint32_t>& windows) {
  struct Pending {
    xcb_get_property_cookie_t pid;
    xcb_get_property_cookie_t wmClass;
    xcb_res_query_client_ids_cookie_t resource;
  };
  std::vector<Pending> pending;
  pending.reserve(windows.size());
  for (std::uint32_t window : windows) {
    Pending one{xcb_ewmh_get_wm_pid(&c->ewmh, window), xcb_icccm_get_wm_class(c->xcb, window), {}};
    if (c->hasResource) {
      xcb_res_client_id_spec_t spec{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
      one.resource = xcb_res_query_client_ids(c->xcb, 1, &spec);
    }
    pending.push_back(one);
  }
  std::vector<ClientWindow> described;
  described.reserve(windows.size());
  for (std::size_t i = 0; i < windows.size(); ++i) {
    ClientWindow window;
    window.id = windows[i];
    std::uint32_t claimed = 0;
    if (xcb_ewmh_get_wm_pid_reply(&c->ewmh, pending[i].pid, &claimed, nullptr)) {
      window.pid = static_cast<pid_t>(claimed);
    }
    if (c->hasResource) {
      Reply<xcb_res_query_client_ids_reply_t> ids(
          xcb_res_query_client_ids_reply(c->xcb, pending[i].resource, nullptr));
      if (ids) {
        for (auto it = xcb_res_query_client_ids_ids_iterator(ids.get()); it.rem;
             xcb_res_client_id_value_next(&it)) {
          if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) &&
              xcb_res_client_id_value_value_length(it.data) >= 1) {
            window.pid = static_cast<pid_t>(*xcb_res_client_id_value_value(it.data));
          }
        }
      }
    }
    xcb_icccm_get_wm_class_reply_t wmClass;
    if (xcb_icccm_get_wm_class_reply(c->xcb, pending[i].wmClass, &wmClass, nullptr)) {
      window.instanceName = wmClass.instance_name ? wmClass.instance_name : "";
      window.className = wmClass.class_name ? wmClass.class_name : "";
      xcb_icccm_get_wm_class_reply_wipe(&wmClass);
    }
    described.push_back(std::move(window));
  }
  return described;
}

std::vector<X11Windows::ClientWindow> X11Windows::clientWindows() {
  Connection* c = connection();
  if (!c) return {};
  if (!cacheValid_) {
    // Marked valid first: an event read while asking marks it stale again.
    cacheValid_ = true;
    cache_ = describe(c, topLevelWindows(c));
    readEvents();
  }
  return cache_;
}

std::vector<X11Windows::ClientWindow> X11Windows::windowsOf(pid_t pid) {
  std::vector<ClientWindow> owned;
  if (pid <= 0) return owned;
  for (ClientWindow& window : clientWindows()) {
    if (window.pid == pid) owned.push_back(std::move(window));
  }
  return owned;
}

std::uint32_t X11Windows::activeWindow() {
  Connection* c = connection();
  return c ? activeWindowOf(c) : 0;
}

std::uint32_t X11Windows::activeWindowOf(Connection* c) {
  xcb_window_t active = XCB_NONE;
  if (!xcb_ewmh_get_active_window_reply(&c->ewmh, xcb_ewmh_get_active_window(&c->ewmh, c->screen),
                                        &active, nullptr)) {
    return 0;
  }
  return active;
}

pid_t X11Windows::ownerOf(std::uint32_t window) {
  if (window == 0) return 0;
  for (const ClientWindow& client : clientWindows()) {
    if (client.id == window) return client.pid;
  }
  Connection* c = connection();
  if (!c) return 0;
  std::vector<ClientWindow> described = describe(c, {window});
  return described.empty() ? 0 : described.front().pid;
}

bool X11Windows::activate(std::uint32_t window) {
  Connection* c = connection();
  if (!c || window == 0) return false;
  if (managed(c)) {
    xcb_ewmh_request_change_active_window(&c->ewmh, c->screen, window,
                                          XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME,
                                          activeWindowOf(c));
    xcb_flush(c->xcb);
    return !c->broken();
  }
  std::uint32_t above = XCB_STACK_MODE_ABOVE;
  xcb_void_cookie_t raise =
      xcb_configure_window_checked(c->xcb, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  xcb_void_cookie_t focus =
      xcb_set_input_focus_checked(c->xcb, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
  Reply<xcb_generic_error_t> raiseError(xcb_request_check(c->xcb, raise));
  Reply<xcb_generic_error_t> focusError(xcb_request_check(c->xcb, focus));
  return !raiseError && !focusError;
}

bool X11Windows::requestClose(std::uint32_t window) {
  Connection* c = connection();
  if (!c || window == 0) return false;
  bool takesDelete = false;
  xcb_icccm_get_wm_protocols_reply_t protocols;
  if (xcb_icccm_get_wm_protocols_reply(
          c->xcb, xcb_icccm_get_wm_protocols(c->xcb, window, c->ewmh.WM_PROTOCOLS), &protocols,
          nullptr)) {
    for (std::uint32_t i = 0; i < protocols.atoms_len; ++i) {
      takesDelete = takesDelete || protocols.atoms[i] == c->deleteWindow;
    }
    xcb_icccm_get_wm_protocols_reply_wipe(&protocols);
  }
  if (takesDelete && c->deleteWindow != XCB_NONE) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = c->ewmh.WM_PROTOCOLS;
    message.data.data32[0] = c->deleteWindow;
    message.data.data32[1] = XCB_CURRENT_TIME;
    Reply<xcb_generic_error_t> error(
        xcb_request_check(c->xcb, xcb_send_event_checked(c->xcb, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                         reinterpret_cast<const char*>(&message))));
    return !error;
  }
  if (!managed(c)) return false;
  xcb_ewmh_request_close_window(&c->ewmh, c->screen, window, XCB_CURRENT_TIME,
                                XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
  xcb_flush(c->xcb);
  return !c->broken();
}

bool X11Windows::waitUntilDestroyed(std::vector<std::uint32_t> windows,
                                    std::chrono::steady_clock::time_point deadline) {
  Connection* c = connection();
  if (!c) return windows.empty();
  for (;;) {
    std::vector<xcb_get_window_attributes_cookie_t> asked;
    for (const std::uint32_t window : windows)
      asked.push_back(xcb_get_window_attributes(c->xcb, window));
    std::vector<std::uint32_t> left;
    for (std::size_t i = 0; i < windows.size(); ++i) {
      xcb_generic_error_t* error = nullptr;
      Reply<xcb_get_window_attributes_reply_t> attributes(
          xcb_get_window_attributes_reply(c->xcb, asked[i], &error));
      std::free(error);
      if (attributes) left.push_back(windows[i]);
    }
    windows = std::move(left);
    if (windows.empty()) return true;
    if (c->broken() || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kDestroyedPoll);
  }
}

}  // namespace platform
