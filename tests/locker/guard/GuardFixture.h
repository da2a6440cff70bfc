#pragma once

#include "ChildProcess.h"
#include "DesktopSession.h"
#include "TestApps.h"

#include "locker/app/App.h"
#include "locker/blockscreen/BlockScreenWindow.h"
#include "locker/blockscreen/CoverWindow.h"
#include "locker/blockscreen/LaunchGuard.h"
#include "locker/blockscreen/LockedLaunchScreens.h"
#include "locker/launch/BlockState.h"
#include "locker/launch/IdleTimeout.h"
#include "platform/testing/DialogResponderScope.h"
#include "tests/locker/support/LoggedRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace guardtest {

inline const std::string kPassword = "Sesame";

using Record = lockertest::LoggedRecord;

// The application object as at start-up with a password set, the status item
// made and the idle time-out (off, 60 s) in place; no block screen, no covers.
// What a test opens is closed after it.
class GuardTest : public ::testing::Test {
 protected:
  locker::App& app = locker::App::instance();
  platform::testing::DialogResponderScope dialogs;

  void SetUp() override;
  void TearDown() override;

  static bool desktop();
  static std::string noDesktopReason();

  // The records of the event log in order; the text before the first carriage
  // return must be empty.
  std::vector<Record> records() const;
  std::vector<std::string> actions() const;
  // The name the guard gives the test program as the launcher of its children.
  static std::string launcherName();

  static locker::BlockState& state() { return locker::BlockState::shared(); }
  static locker::BlockScreenWindow* blockScreen();
  static std::vector<locker::CoverWindow*> covers();
  // Waits until the block screen is up for `name`.
  bool waitForBlock(const std::string& name, int timeoutMs = 10000);
  // Types into the password field and presses OK, as the user does.
  void answer(const std::string& password);
  // Clicks the block screen's Cancel, as the user does.
  void cancel();
};

// The guard as start-up installs it: the listener listening, the idle
// time-out bound to lock again. Needs the X desktop, where the tests start real applications.
class ListeningGuardTest : public GuardTest {
 protected:
  void SetUp() override;
  // Starts a test application; checks that it started.
  std::unique_ptr<ChildProcess> launch(const std::vector<std::string>& argv);
};

}  // namespace guardtest
