#include "tests/locker/support/UserSteps.h"

#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/PasswordPrompt.h"
#include "platform/testing/EventPump.h"
#include "platform/testing/UserClick.h"
#include "platform/ui/EditField.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TabPanel.h"
#include "tests/locker/support/PromptInput.h"
#include "tests/locker/support/Steps.h"
#include "tests/locker/support/TestPassword.h"

#include <gtest/gtest.h>

namespace lockertest {
namespace {

constexpr int kPatienceMs = 10000;

bool promptShown() {
  return locker::PasswordPrompt::exists() && locker::PasswordPrompt::instance().Visible();
}

}  // namespace

void openTabAsUser(locker::MainWin& win, int tab) {
  win.SetVisible(true);
  Steps steps(kPatienceMs, [] { ADD_FAILURE() << "no password prompt for the tab"; });
  if (tab != locker::MainWin::kAboutTab) {
    steps.then("the password prompt", promptShown,
               [] { enterInPrompt(QString::fromLatin1(kPassword)); });
    steps.start();
  }
  win.tabs->SetValue(tab);
  platform::testing::pumpUntil([&] { return steps.empty(); }, kPatienceMs);
  EXPECT_TRUE(win.tabs->Page(tab).containerWidget()->isVisible()) << "tab " << tab;
}

}  // namespace lockertest
