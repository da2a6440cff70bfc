#include "locker/blockscreen/StackBelow.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace locker {
namespace {

// The child of the root that holds `window`: its window manager's frame, or
// the window itself.
xcb_window_t topLevelOf(xcb_connection_t* x, xcb_window_t window) {
  for (;;) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x, xcb_query_tree(x, window), nullptr);
    if (tree == nullptr) return XCB_WINDOW_NONE;
    const xcb_window_t parent = tree->parent;
    const xcb_window_t root = tree->root;
    std::free(tree);
    if (parent == root || parent == XCB_WINDOW_NONE) return window;
    window = parent;
  }
}

}  // namespace

void stackJustBelow(QWidget& window, const QWidget& upper) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || !window.isVisible() || !upper.isVisible()) return;
  xcb_connection_t* x = x11->connection();
  const xcb_window_t sibling = topLevelOf(x, static_cast<xcb_window_t>(upper.winId()));
  const auto own = static_cast<xcb_window_t>(window.winId());
  if (sibling == XCB_WINDOW_NONE || sibling == own) return;
  const std::uint32_t values[] = {sibling, XCB_STACK_MODE_BELOW};
  xcb_configure_window(x, own, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
  xcb_flush(x);
}

}  // namespace locker
