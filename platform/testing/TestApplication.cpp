#include "platform/testing/TestApplication.h"

#include "platform/ui/WidgetApplication.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>

namespace platform::testing {

void TestApplication::reset() {
  cancelClose = nullptr;
  unhandled.clear();
  closeCount = 0;
}

bool TestApplication::CancelClose() { return cancelClose ? cancelClose() : false; }

void TestApplication::Close() { ++closeCount; }

bool TestApplication::UnhandledException(const std::exception& error) {
  unhandled.emplace_back(error.what());
  return true;
}

namespace {

// Never destroyed by the static objects' destruction; ApplicationEnvironment ends it.
TestApplication* current = nullptr;

}  // namespace

TestApplication& testApplication() {
  static int argc = 1;
  static char name[] = "platform-test";
  static char* argv[] = {name, nullptr};
  if (current == nullptr)
    current =
        new TestApplication(argc, argv, VersionInfo{"PlatformTest", 1, 2, 3, 0}, widgetApplication);
  return *current;
}

void ApplicationEnvironment::SetUp() { testApplication(); }

void ApplicationEnvironment::TearDown() {
  if (current == nullptr) return;
  for (Window* window : Window::OpenWindows()) window->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete current;
  current = nullptr;
}

}  // namespace platform::testing
