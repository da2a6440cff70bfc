// Every show of a window maps it on a real desktop (Xvfb with openbox), every
// time: the marker editor and the silence finder are built, shown over the
// main window, closed and built again hundreds of times in a session.
#include "../UiTest.h"

#include "platform/ui/SingleWindow.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
#include <cstdlib>

using namespace platform;
using platform::testing::pumpUntil;

namespace {

constexpr int kShowings = 300;
constexpr int kMapWaitMs = 3000;
// The desktop's first window waits for the window manager to take it, which a
// loaded machine can keep busy for seconds.
constexpr int kFirstMapWaitMs = 30000;

WindowDesign design(const char* title, int width, int height) {
  WindowDesign made;
  made.title = title;
  made.width = width;
  made.height = height;
  made.visible = true;
  made.resizable = false;
  return made;
}

// Built on first use and shown at once, as the layouts say; the program then
// shows it over its main window.
struct Editor : Window, SingleWindow<Editor> {
  Editor() : Window(design("Editor", 400, 400)) {}
};
struct Finder : Window, SingleWindow<Finder> {
  Finder() : Window(design("Finder", 400, 200)) {}
};

// What the X server says of the window: mapped with its ancestors, so seen.
bool viewable(QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11->connection();
  xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window.winId())),
      nullptr);
  const bool seen = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(attributes);
  return seen;
}

bool mapped(Window& window, int waitMs = kMapWaitMs) {
  return pumpUntil([&] { return viewable(window); }, waitMs);
}

class WindowMapping : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    main_ = &openWindow<Window>(design("Main", 400, 500));
    ASSERT_TRUE(mapped(*main_, kFirstMapWaitMs));
  }
  Window* main_ = nullptr;
};

TEST_F(WindowMapping, AWindowBuiltAndShownOverTheMainWindowIsMappedEveryTime) {
  for (int showing = 1; showing <= kShowings; ++showing) {
    Editor& editor = Editor::instance();
    editor.ShowWithin(*main_);
    ASSERT_TRUE(mapped(editor)) << "showing " << showing << " left the editor unmapped";
    editor.Close();
  }
}

TEST_F(WindowMapping, TheEditorComesBackMappedAfterTheFinderShownOverItClosed) {
  for (int showing = 1; showing <= kShowings; ++showing) {
    Editor& editor = Editor::instance();
    editor.ShowWithin(*main_);
    ASSERT_TRUE(mapped(editor)) << "showing " << showing << " left the editor unmapped";
    Finder& finder = Finder::instance();
    finder.ShowWithin(*main_);
    ASSERT_TRUE(mapped(finder)) << "showing " << showing << " left the finder unmapped";
    finder.Close();
    editor.ShowWithin(*main_);
    ASSERT_TRUE(mapped(editor)) << "showing " << showing << " left the editor unmapped again";
    editor.Close();
  }
}

}  // namespace
