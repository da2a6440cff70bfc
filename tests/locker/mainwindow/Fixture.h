#pragma once

#include "Script.h"

#include "locker/app/App.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/NewPasswordWindow.h"
#include "locker/mainwindow/PasswordPrompt.h"
#include "platform/testing/EventPump.h"
#include "platform/testing/UserClick.h"
#include "platform/ui/EditField.h"
#include "platform/ui/PushButton.h"
#include "tests/locker/support/LockerTest.h"
#include "tests/locker/support/PromptInput.h"
#include "tests/locker/support/TestPassword.h"

#include <gtest/gtest.h>

#include <string>

namespace mainwintest {

using lockertest::kPassword;
using lockertest::storedPassword;

// Every property the main window reads back at its start value, a password
// set and no window open; message boxes go to `dialogs`.
class MainWinTest : public lockertest::LockerTest {
 protected:
  static locker::MainWin& mainWin() { return locker::MainWin::instance(); }

  static bool promptShown() {
    return locker::PasswordPrompt::exists() && locker::PasswordPrompt::instance().Visible();
  }
  static bool changeWindowShown() {
    return locker::NewPasswordWindow::exists() && locker::NewPasswordWindow::instance().Visible();
  }

  // Types into the open prompt and presses Return, as the user does.
  static void enter(const QString& typed) { lockertest::enterInPrompt(typed); }
};

}  // namespace mainwintest
