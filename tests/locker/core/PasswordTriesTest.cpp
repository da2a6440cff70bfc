#include "locker/core/KeptTries.h"
#include "locker/core/PasswordTries.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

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

// The tries kept in a file: a new run (a new PasswordTries on the file)
// takes up the count and the wait where the last one left them, and the right
// password clears both for the next run too.
TEST_F(PasswordTriesTest, AKeptCountOutlivesTheRunUntilTheRightPassword) {
  const std::string path = testing::TempDir() + "/kept-tries";
  std::filesystem::remove(path);
  tries.keepIn(path);
  for (int i = 0; i < 7; ++i) wrongWhenAllowed();
  ASSERT_EQ(tries.waitLeft(), 4s);
  struct stat file {};
  ASSERT_EQ(::stat(path.c_str(), &file), 0);
  EXPECT_EQ(file.st_mode & 0777, 0600u);

  PasswordTries restarted;
  restarted.keepIn(path);
  EXPECT_EQ(restarted.wrongInARow(), 7);
  EXPECT_GT(restarted.waitLeft(), 3s) << "the wait the last run left";
  EXPECT_LE(restarted.waitLeft(), 4s);
  restarted.recordRight();

  PasswordTries next;
  next.keepIn(path);
  EXPECT_EQ(next.wrongInARow(), 0);
  EXPECT_EQ(next.waitLeft(), 0ms);
}

// Whatever the file holds, a run starts, and no wait is longer than thirty
// seconds: a file made up can neither crash it nor lock the user out.
TEST_F(PasswordTriesTest, AnOddKeptFileNeverLocksOut) {
  using Clock = std::chrono::system_clock;
  const auto inMs = [](Clock::time_point at) {
    return std::to_string(
        std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count());
  };
  const struct {
    const char* what;
    std::string text;
    int wrong;
  } cases[] = {
      {"empty", "", 0},
      {"words", "the quick brown fox\n", 0},
      {"a negative count", "wrong -3\nlast 0\n", 0},
      {"a count past any number", "wrong 99999999999999999999\nlast 0\n", 0},
      {"a huge count", "wrong 2000000000\nlast " + inMs(Clock::now()) + "\n",
       locker::KeptTries::kMostWrong},
      {"a last try far ahead", "wrong 9\nlast " + inMs(Clock::now() + 24h * 365) + "\n", 9},
      {"a time past the clock", "wrong 9\nlast 9223372036854775807\n", 0},
      {"a time past the clock's nanoseconds", "wrong 9\nlast 17660520000000\n", 0},
      {"a last try before 1970", "wrong 9\nlast -5\n", 0},
      {"junk after the count", "wrong 6x\nlast 0\n", 0},
      {"too long to be ours", "wrong 6\nlast 0\n" + std::string(4096, ' '), 0},
  };
  const std::string path = testing::TempDir() + "/odd-tries";
  for (const auto& c : cases) {
    std::ofstream(path, std::ios::trunc) << c.text;
    PasswordTries restarted;
    restarted.keepIn(path);
    EXPECT_EQ(restarted.wrongInARow(), c.wrong) << c.what;
    EXPECT_LE(restarted.waitLeft(), PasswordTries::kLongestWait) << c.what;
  }
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  PasswordTries overFolder;
  overFolder.keepIn(path);
  EXPECT_EQ(overFolder.wrongInARow(), 0) << "a folder in its place";
  overFolder.recordWrong();
  EXPECT_EQ(overFolder.wrongInARow(), 1) << "counted in this run all the same";
}

}  // namespace
