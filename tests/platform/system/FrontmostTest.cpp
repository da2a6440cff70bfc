#include "platform/system/Frontmost.h"

#include "platform/testing/EventPump.h"

#include "Patience.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

using namespace platform;

TEST(Frontmost, OwnExecutableIsThisTestProgram) {
  EXPECT_EQ(Frontmost::ownExecutable(), QCoreApplication::applicationFilePath().toStdString());
}

TEST(Frontmost, BringToFrontActivatesAShownWindowAndSkipsHiddenOnes) {
  QWidget hidden;
  hidden.winId();  // a platform window that is never shown
  QWidget shown;
  shown.show();
  ASSERT_TRUE(
      platform::testing::pumpUntil([&] { return shown.windowHandle()->isExposed(); }, kPatienceMs));
  {
    // Another window takes the focus and goes, leaving `shown` in the back.
    QWidget other;
    other.show();
    ASSERT_TRUE(platform::testing::pumpUntil(
        [&] { return QGuiApplication::focusWindow() == other.windowHandle(); }, kPatienceMs));
  }
  Frontmost::bringToFront();
  EXPECT_TRUE(platform::testing::pumpUntil(
      [&] { return QGuiApplication::focusWindow() == shown.windowHandle(); }, kPatienceMs));
  EXPECT_FALSE(hidden.isVisible());
}

TEST(Frontmost, SendToBackLeavesWindowsShownAndUnchanged) {
  QWidget window;
  window.show();
  ASSERT_TRUE(platform::testing::pumpUntil([&] { return window.windowHandle()->isExposed(); },
                                           kPatienceMs));
  Frontmost::sendToBack();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowState(), Qt::WindowNoState);
}

}  // namespace
