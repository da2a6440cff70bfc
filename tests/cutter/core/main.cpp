#include "CoreTestApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The settings live in a folder of this run only, whoever starts the tests.
  std::string config = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                       "/cutter-core-tests-XXXXXX";
  if (mkdtemp(config.data()) == nullptr) return 2;
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  // The main window asks for the version page; only a refusing loopback port here.
  setenv("QUILLMARK_VERSION_URL", "http://127.0.0.1:9/version.txt", 1);
  int result = 0;
  {
    const cutter::test::TestAppScope app;
    result = RUN_ALL_TESTS();
  }
  std::error_code ignored;
  std::filesystem::remove_all(config, ignored);
  return result;
}
