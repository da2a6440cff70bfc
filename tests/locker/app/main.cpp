#include "tests/locker/support/LockerTests.h"

int main(int argc, char** argv) { return lockertest::runLockerTests(argc, argv); }
