#include "platform/system/SessionPlace.h"

#include <gtest/gtest.h>

namespace {

using platform::SessionPlace;

TEST(SessionPlace, DisplayValuesNameTheirServer) {
  struct Case {
    const char* value;
    const char* display;
  };
  for (const Case& c :
       {Case{":0", ":0"}, Case{":0.1", ":0"}, Case{"unix:1", ":1"},
        Case{"localhost:10.0", "localhost:10"}, Case{"host.example:2", "host.example:2"},
        Case{"", ""}, Case{":", ""}, Case{":x", ""}, Case{"wayland-0", ""}})
    EXPECT_EQ(platform::displayOf(c.value), c.display) << c.value;
}

TEST(SessionPlace, LoginSessionIsTheSessionScope) {
  EXPECT_EQ(platform::loginSessionOfCgroup("/user.slice/user-1000.slice/session-3.scope"), "3");
  EXPECT_EQ(platform::loginSessionOfCgroup("/user.slice/user-1000.slice/session-c2.scope"), "c2");
  EXPECT_EQ(platform::loginSessionOfCgroup(
                "/user.slice/user-1000.slice/user@1000.service/app.slice/app-xterm-1.scope"),
            "");
  EXPECT_EQ(platform::loginSessionOfCgroup("/"), "");
  EXPECT_EQ(platform::loginSessionOfCgroup("/session-.scope"), "");
}

// Which of the user's processes belong to this program's session: another
// logind session or another display parts them; a process without a display
// belongs only within the same logind session.
TEST(SessionPlace, HoldsOnlyWhatRunsInTheSameSession) {
  struct Case {
    const char* what;
    SessionPlace ours, theirs;
    bool held;
  };
  for (const Case& c : {
           Case{"same display, no logind", {"", ":0"}, {"", ":0"}, true},
           Case{"another display (a second server)", {"", ":0"}, {"", ":1"}, false},
           Case{"a nested server in the same logind session", {"3", ":0"}, {"3", ":2"}, false},
           Case{"another logind session on the same display", {"3", ":0"}, {"4", ":0"}, false},
           Case{"a remote login without a display", {"3", ":0"}, {"7", ""}, false},
           Case{"no display, same logind session", {"3", ":0"}, {"3", ""}, true},
           Case{"no display and no logind", {"", ":0"}, {"", ""}, false},
           Case{"a user service on our display", {"3", ":0"}, {"", ":0"}, true},
           Case{"neither has a display", {"", ""}, {"", ""}, true},
       }) {
    EXPECT_EQ(c.ours.holds(c.theirs), c.held) << c.what;
  }
}

}  // namespace
