#include "Scratch.h"

#include "platform/files/SetAside.h"

#include <cerrno>
#include <filesystem>

namespace platform::test {
namespace {

class SetAsideTest : public Scratch {};

// Each entry set aside takes the next free name; what stood there before
// stays untouched.
TEST_F(SetAsideTest, TakesTheNextFreeNameAndReplacesNothing) {
  writeBytes(path("Prefs (unreadable)"), "earlier");
  writeBytes(path("Prefs"), "second");
  const SetAsideResult second = setAside(path("Prefs"), "unreadable");
  ASSERT_TRUE(second) << second.errorCode;
  EXPECT_EQ(second.path, path("Prefs (unreadable 2)"));
  EXPECT_EQ(readBytes(second.path), "second");
  EXPECT_EQ(readBytes(path("Prefs (unreadable)")), "earlier");
  EXPECT_FALSE(std::filesystem::exists(path("Prefs")));

  const SetAsideResult missing = setAside(path("Prefs"), "unreadable");
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.errorCode, ENOENT);
}

}  // namespace
}  // namespace platform::test
