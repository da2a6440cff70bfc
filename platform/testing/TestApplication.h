#pragma once

#include "platform/core/Application.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform::testing {

// The application object of a test program that has no App of its own. It
// records the errors routed to UnhandledException (and goes on, as a program that
// handles them does) and lets a test decide CancelClose.
class TestApplication : public Application {
 public:
  using Application::Application;

  // Forgets what was recorded and the hooks a test installed.
  void reset();

  std::function<bool()> cancelClose;   // App.CancelClose; none lets the quit go on
  std::vector<std::string> unhandled;  // what() of each error, in order
  int closeCount = 0;                  // how often App.Close ran

 protected:
  bool CancelClose() override;
  void Close() override;
  bool UnhandledException(const std::exception& error) override;
};

// The one application object of the test program, made on first use with the
// version "PlatformTest" 1.2.3. Only one may exist per process: a test program
// whose code needs its own App subclass makes that instead and never calls this.
TestApplication& testApplication();

// Makes the test program's application before the first test and destroys it
// after the last, while Qt's own globals still exist (a QApplication destroyed
// among the static objects at exit crashes). Register it in main():
//   ::testing::AddGlobalTestEnvironment(new platform::testing::ApplicationEnvironment);
class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override;
  // Closes and deletes the windows still open, then the application.
  void TearDown() override;
};

}  // namespace platform::testing
