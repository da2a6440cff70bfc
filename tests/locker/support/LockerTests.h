#pragma once

namespace lockertest {

// The body of a locker test program's main(): the locker's one application
// object for the whole run, as in the program, made after gtest has taken its
// flags and destroyed after the last test.
int runLockerTests(int& argc, char** argv);

}  // namespace lockertest
