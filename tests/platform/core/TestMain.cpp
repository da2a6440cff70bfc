#include "TestApp.h"

#include <gtest/gtest.h>

namespace platform::test {
namespace {
TestApp* application = nullptr;
}  // namespace

TestApp& testApp() { return *application; }

}  // namespace platform::test

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  platform::test::TestApp app(argc, argv, platform::VersionInfo{"CoreTests", 1, 0, 0, 0});
  platform::test::application = &app;
  return RUN_ALL_TESTS();
}
