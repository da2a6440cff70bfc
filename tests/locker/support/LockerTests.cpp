#include "tests/locker/support/LockerTests.h"

#include "locker/app/App.h"
#include "platform/testing/TestProgram.h"

#include <memory>

namespace lockertest {

int runLockerTests(int& argc, char** argv) {
  return platform::testing::runAllTests(argc, argv, [](int& argc, char** argv) {
    return std::make_unique<locker::App>(argc, argv, platform::VersionInfo{"Vorsel", 2, 1, 0, 0});
  });
}

}  // namespace lockertest
