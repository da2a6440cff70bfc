#include "CoreFixture.h"

#include "locker/core/PasswordCheck.h"
#include "platform/system/PasswordHash.h"

namespace {

using lockertest::CoreTest;

class PasswordTest : public CoreTest {};

TEST_F(PasswordTest, StoresASaltedHashAndComparesIgnoringCase) {
  app.setPassword("Tr0ub4dor");
  EXPECT_TRUE(platform::PasswordHash::looksLikeHash(app.settings().value().password));
  EXPECT_EQ(app.settings().value().password.find("Tr0ub4dor"), std::string::npos);
  EXPECT_EQ(app.settings().value().password.find("tr0ub4dor"), std::string::npos);

  for (const std::string typed : {"Tr0ub4dor", "tr0ub4dor", "TR0UB4DOR", "tR0Ub4DoR"}) {
    EXPECT_TRUE(app.passwordMatches(typed)) << typed;
  }
  for (const std::string typed : {"", "Tr0ub4do", "Tr0ub4dorx", " Tr0ub4dor", "Troub4dor"}) {
    EXPECT_FALSE(app.passwordMatches(typed)) << typed;
  }

  const std::string first = app.settings().value().password;
  app.setPassword("Tr0ub4dor");
  EXPECT_NE(app.settings().value().password, first) << "each hash has its own salt";
  EXPECT_TRUE(app.passwordMatches("TR0UB4DOR"));
}

// Letters beyond ASCII fold as the windows' comparison folds them.
TEST_F(PasswordTest, FoldsLettersBeyondAscii) {
  app.setPassword("Ärger");
  EXPECT_TRUE(app.passwordMatches("äRGER"));
  EXPECT_FALSE(app.passwordMatches("arger"));
}

TEST_F(PasswordTest, NoPasswordMatchesOnlyTheEmptyText) {
  app.settings().edit([&](locker::LockerSettings& s) { s.password.clear(); });
  EXPECT_TRUE(app.passwordMatches(""));
  EXPECT_FALSE(app.passwordMatches("anything"));
}

// The answer for the same text is remembered, but a changed password or a
// changed text is judged afresh.
TEST_F(PasswordTest, RepeatedChecksFollowChanges) {
  app.setPassword("first");
  EXPECT_TRUE(app.passwordMatches("first"));
  EXPECT_TRUE(app.passwordMatches("first"));
  app.setPassword("second");
  EXPECT_FALSE(app.passwordMatches("first"));
  EXPECT_TRUE(app.passwordMatches("second"));
  EXPECT_FALSE(app.passwordMatches("secone"));
  EXPECT_TRUE(app.passwordMatches("SECOND"));
}

TEST_F(PasswordTest, RefusesAPasswordThatCouldShiftTheRecord) {
  app.setPassword("good");
  const std::string kept = app.settings().value().password;
  for (const std::string bad : {"a<del>b", "tab\t", "line\n", "cr\r"}) {
    EXPECT_THROW(app.setPassword(bad), locker::FieldTextError) << bad;
    EXPECT_EQ(app.settings().value().password, kept);
  }
}

}  // namespace
