#include "platform/testing/TestProgram.h"
#include "tests/locker/support/LockerTests.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Desktop entries that the tests install go to $XDG_DATA_HOME/applications,
// which must exist before GIO first looks so that it is watched.
int main(int argc, char** argv) {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome == nullptr || *dataHome == '\0') {
    std::fprintf(stderr, "XDG_DATA_HOME is not set: run this through tests/isolated\n");
    return 2;
  }
  std::filesystem::create_directories(std::string(dataHome) + "/applications");
  platform::testing::quietOffscreenNotes();
  return lockertest::runLockerTests(argc, argv);
}
