#include "platform/testing/TestProgram.h"
#include "tests/locker/support/LockerTests.h"

int main(int argc, char** argv) {
  platform::testing::quietOffscreenNotes();
  return lockertest::runLockerTests(argc, argv);
}
