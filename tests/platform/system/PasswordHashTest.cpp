#include "platform/system/PasswordHash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

TEST(PasswordHash, VerifiesOnlyTheHashedPassword) {
  const std::string password = "correct horse <del> \xc3\xa9t\xc3\xa9";
  const std::string stored = PasswordHash::hash(password);
  EXPECT_TRUE(stored.starts_with("$argon2id$")) << stored;
  EXPECT_EQ(stored.find(password), std::string::npos);
  EXPECT_TRUE(PasswordHash::verify(stored, password));
  EXPECT_FALSE(PasswordHash::verify(stored, "correct horse <del> ete"));
  EXPECT_FALSE(PasswordHash::verify(stored, ""));
  EXPECT_FALSE(PasswordHash::verify(stored, password + " "));
}

TEST(PasswordHash, EachHashHasItsOwnSalt) {
  const std::string first = PasswordHash::hash("secret");
  const std::string second = PasswordHash::hash("secret");
  EXPECT_NE(first, second);
  EXPECT_TRUE(PasswordHash::verify(first, "secret"));
  EXPECT_TRUE(PasswordHash::verify(second, "secret"));
}

TEST(PasswordHash, EmptyPasswordHashesLikeAnyOther) {
  const std::string stored = PasswordHash::hash("");
  EXPECT_TRUE(PasswordHash::verify(stored, ""));
  EXPECT_FALSE(PasswordHash::verify(stored, "x"));
}

// A stored password from before hashing is clear text; it must neither pass
// for a hash nor verify as one.
TEST(PasswordHash, TellsHashesFromOtherText) {
  const std::string stored = PasswordHash::hash("pw");
  EXPECT_TRUE(PasswordHash::looksLikeHash(stored));
  for (const std::string& text : std::vector<std::string>{
           "", "pw", "argon2id$v=19", "$2y$10$abcdefghijklmnopqrstuv", "$argon2id",
           std::string("$argon2id$v=19$m=65536,t=2,p=1$\0abc", 34)}) {
    EXPECT_FALSE(PasswordHash::looksLikeHash(text)) << text;
    EXPECT_FALSE(PasswordHash::verify(text, "pw")) << text;
  }
  EXPECT_FALSE(PasswordHash::verify(stored.substr(0, stored.size() - 4), "pw"));
}

}  // namespace
