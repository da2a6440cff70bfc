#include "locker/core/NameList.h"
#include "locker/launch/NameMatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// The window's rows and the guard's names come from one reading: a name is
// the text before its TAB, and text after the last TAB is none.
TEST(NameList, ListsReadAsTheirTabEndedNames) {
  const struct {
    const char* list;
    Names names;
  } cases[] = {
      {"Safari\tMail\t", {"Safari", "Mail"}},
      {"", {}},
      {"Safari", {}},
      {"Safari\tMail", {"Safari"}},
      {"\t", {""}},
      {"Other Tool\t\txterm\t\t", {"Other Tool", "", "xterm", ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(locker::namesOfList(c.list), c.names) << c.list;
    const Names named = locker::namesOfList(c.list);
    for (const std::string& name : named) {
      if (!name.empty()) {
        EXPECT_TRUE(locker::listHasName(c.list, name)) << c.list;
      }
    }
  }
  EXPECT_FALSE(locker::listHasName("Safari\tMail", "Mail")) << "not shown, so not locked";
  EXPECT_TRUE(locker::listHasName("Safari\tMail\t", "MAIL")) << "letter case does not count";
  EXPECT_FALSE(locker::listHasName("Safari Pro\t", "Safari")) << "only a whole name matches";
}

TEST(NameList, NamesJoinIntoTheListTheyCameFrom) {
  for (const char* list : {"", "Safari\t", "Safari\tMail\tActivity Monitor\t"}) {
    EXPECT_EQ(locker::listOfNames(locker::namesOfList(list)), list);
  }
}

}  // namespace
