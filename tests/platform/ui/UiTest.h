#pragma once

#include "platform/testing/EventPump.h"
#include "platform/testing/TestApplication.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

// Each test starts with a fresh application state and leaves no window behind.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::testing::testApplication().reset(); }

  void TearDown() override {
    for (platform::Window* window : platform::Window::OpenWindows()) window->Close();
    platform::testing::pumpEvents(0);
    ASSERT_TRUE(platform::Window::OpenWindows().empty());
  }

  platform::testing::TestApplication& app() { return platform::testing::testApplication(); }
};

// A key as the keyboard delivers it: to `target`, passed up while no one takes it.
inline void pressKey(QWidget* target, int key, const QString& text = {},
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
}
