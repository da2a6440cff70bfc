// The tests' click reaches a control only where a user's click could.
#include "UiTest.h"

#include "platform/testing/UserClick.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/SingleWindow.h"

#include <gtest/gtest-spi.h>

using namespace platform;
using platform::testing::clickLikeUser;

namespace {

class OneButtonWin : public Window, public SingleWindow<OneButtonWin> {
 public:
  OneButtonWin() : Window({.title = "Click", .width = 200, .height = 100}) {
    OkButton.Action = [this] { ++presses; };
  }

  PushButton OkButton{*this, "OkButton", {20, 20, 80, 24}, "OK"};
  int presses = 0;
};

class UserClick : public UiTest {};

TEST_F(UserClick, ReachesAShownEnabledButton) {
  OneButtonWin& win = OneButtonWin::instance();
  win.Show();
  EXPECT_TRUE(clickLikeUser(win.OkButton));
  EXPECT_EQ(win.presses, 1);
}

TEST_F(UserClick, RefusesWhatAUserCannotClick) {
  struct Case {
    const char* what;
    bool windowShown;
    bool buttonVisible;
    bool buttonEnabled;
  };
  for (const Case& c :
       {Case{"disabled button", true, true, false}, Case{"hidden button", true, false, true},
        Case{"window not shown", false, true, true}}) {
    SCOPED_TRACE(c.what);
    OneButtonWin& win = OneButtonWin::instance();
    c.windowShown ? win.Show() : win.Hide();
    win.OkButton.setVisible(c.buttonVisible);
    win.OkButton.setEnabled(c.buttonEnabled);
    EXPECT_NONFATAL_FAILURE(clickLikeUser(win.OkButton), "clicked OkButton");
    EXPECT_EQ(win.presses, 0);
    win.Close();
    platform::testing::pumpEvents(0);
  }
}

}  // namespace
