#pragma once

#include "platform/core/Application.h"

#include <functional>
#include <memory>

namespace platform::testing {

// Makes a test program's one application object from the arguments gtest left.
using ApplicationMaker = std::function<std::unique_ptr<Application>(int& argc, char** argv)>;

// The body of a test program's main(): takes gtest's flags from the command
// line, makes the application, runs every test and destroys the application
// before Qt's own globals go. Returns what the tests' run returns.
int runAllTests(int& argc, char** argv, const ApplicationMaker& makeApplication);

// The same with the platform's own TestApplication (testApplication()), made
// before the first test and ended after the last by ApplicationEnvironment.
int runAllTests(int& argc, char** argv);

// Keeps out of the test output the offscreen platform's notes on each window
// operation it cannot do (raise, activate): they say nothing about the code
// under test. Other messages go on to the handler installed before.
void quietOffscreenNotes();

}  // namespace platform::testing
