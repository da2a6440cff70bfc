#include "Desktop.h"

#include "platform/testing/TestProgram.h"

#include <cstdio>

// Windows mapped by a real window manager: the program runs on a desktop of
// its own, made before the application object connects to it.
int main(int argc, char** argv) {
  const Desktop desktop;
  if (!desktop.failure().empty()) {
    std::fprintf(stderr, "%s\n", desktop.failure().c_str());
    return 1;
  }
  return platform::testing::runAllTests(argc, argv);
}
