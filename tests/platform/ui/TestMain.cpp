#include "platform/testing/TestProgram.h"

int main(int argc, char** argv) {
  platform::testing::quietOffscreenNotes();
  return platform::testing::runAllTests(argc, argv);
}
