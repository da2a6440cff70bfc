#include "CoreTestApp.h"
#include "platform/testing/TestProgram.h"
#include "tests/support/ScratchFolder.h"

#include <cstdlib>

int main(int argc, char** argv) {
  // The settings live in a folder of this run only, whoever starts the tests.
  const test_support::ScratchFolder config;
  setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  // The main window asks for the version page; only a refusing loopback port here.
  setenv("QUILLMARK_VERSION_URL", "http://127.0.0.1:9/version.txt", 1);
  return platform::testing::runAllTests(argc, argv, cutter::test::makeTestApp);
}
