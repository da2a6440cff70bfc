#include "locker/core/App.h"
#include "platform/testing/TestProgram.h"

#include <memory>

// The locker's one application object for the whole run, as in the program.
int main(int argc, char** argv) {
  platform::testing::quietOffscreenNotes();
  return platform::testing::runAllTests(argc, argv, [](int& argc, char** argv) {
    return std::make_unique<locker::App>(argc, argv, platform::VersionInfo{"Vorsel", 2, 1, 0, 0});
  });
}
