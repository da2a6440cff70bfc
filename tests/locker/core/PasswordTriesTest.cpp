#include "locker/core/PasswordTries.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using locker::PasswordTries;

class PasswordTriesTest : public ::testing::Test {
 protected:
  PasswordTries tries;
  PasswordTries::TimePoint at = std::chrono::steady_clock::now();

  void SetUp() override {
    tries.setClock([this] { return at; });
  }

  // A wrong try made as soon as the wait before it allows.
  void wrongWhenAllowed() {
    at += tries.waitLeft();
    tries.recordWrong();
  }
};

TEST_F(PasswordTriesTest, FiveWrongInARowCostNothingThenEachWaitDoublesUpToThirtySeconds) {
  for (int i = 0; i < 4; ++i) {
    tries.recordWrong();
    EXPECT_EQ(tries.waitLeft(), 0ms) << "after wrong try " << i + 1;
  }
  const std::chrono::milliseconds waits[] = {1s, 2s, 4s, 8s, 16s, 30s, 30s, 30s};
  for (const std::chrono::milliseconds wait : waits) {
    wrongWhenAllowed();
    EXPECT_EQ(tries.waitLeft(), wait) << "after wrong try " << tries.wrongInARow();
    at += wait - 1ms;
    EXPECT_EQ(tries.waitLeft(), 1ms) << "the wait is not over a moment early";
    at += 1ms;
    EXPECT_EQ(tries.waitLeft(), 0ms);
  }
}

TEST_F(PasswordTriesTest, TheRightPasswordClearsTheCountAndTheWait) {
  for (int i = 0; i < 7; ++i) wrongWhenAllowed();
  ASSERT_EQ(tries.waitLeft(), 4s);
  tries.recordRight();
  EXPECT_EQ(tries.waitLeft(), 0ms);
  EXPECT_EQ(tries.wrongInARow(), 0);
  for (int i = 0; i < 4; ++i) tries.recordWrong();
  EXPECT_EQ(tries.waitLeft(), 0ms) << "five free tries again";
  tries.recordWrong();
  EXPECT_EQ(tries.waitLeft(), 1s);
}

// A wait runs on the clock, not on further tries: time alone ends it.
TEST_F(PasswordTriesTest, AWaitEndsWithTimeAlone) {
  for (int i = 0; i < 6; ++i) wrongWhenAllowed();
  ASSERT_EQ(tries.waitLeft(), 2s);
  at += 1500ms;
  EXPECT_EQ(tries.waitLeft(), 500ms);
  at += 1h;
  EXPECT_EQ(tries.waitLeft(), 0ms);
  EXPECT_EQ(tries.wrongInARow(), 6) << "but the count stays until the right password";
}

}  // namespace
