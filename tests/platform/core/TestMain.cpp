#include "TestApp.h"
#include "platform/testing/TestProgram.h"
#include "platform/ui/WidgetApplication.h"

#include <memory>

namespace platform::test {
namespace {
TestApp* application = nullptr;
}  // namespace

TestApp& testApp() { return *application; }

}  // namespace platform::test

int main(int argc, char** argv) {
  return platform::testing::runAllTests(argc, argv, [](int& argc, char** argv) {
    // A modal dialog in the tests needs the widget application.
    auto app = std::make_unique<platform::test::TestApp>(
        argc, argv, platform::VersionInfo{"CoreTests", 1, 0, 0, 0}, platform::widgetApplication);
    platform::test::application = app.get();
    return app;
  });
}
