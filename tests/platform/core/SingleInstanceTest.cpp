#include "TestApp.h"

#include "platform/core/SingleInstance.h"
#include "platform/testing/EventPump.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

namespace platform::test {
namespace {

using platform::testing::pumpUntil;

// A later run's hand-over, made from a thread of its own so that the first
// run (this test's main thread) can answer it.
class LaterRun {
 public:
  LaterRun(const std::string& program, std::vector<std::string> arguments, int timeoutMs = 10000)
      : thread_([this, program, arguments, timeoutMs] {
          SingleInstance later(program);
          claimed_ = later.claim();
          if (!claimed_) handedOver_ = later.handOver(arguments, timeoutMs);
          done_ = true;
        }) {}
  ~LaterRun() { thread_.join(); }

  bool finish() {
    pumpUntil([this] { return done_.load(); }, 20000);
    return done_;
  }
  bool claimed() const { return claimed_; }
  bool handedOver() const { return handedOver_; }

 private:
  std::atomic<bool> claimed_ = false;
  std::atomic<bool> handedOver_ = false;
  std::atomic<bool> done_ = false;
  std::thread thread_;
};

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override { testApp().resetHooks(); }
};

TEST_F(SingleInstanceTest, ALaterRunHandsItsArgumentsToTheFirstByteForByte) {
  SingleInstance first("Handing");
  ASSERT_TRUE(first.claim());
  ASSERT_TRUE(first.listen());
  std::optional<std::vector<std::string>> received;
  first.HandedOver = [&](const std::vector<std::string>& arguments) { received = arguments; };

  const std::vector<std::string> files = {"/home/u/caf\xe9.wav", "/home/u/b.wav"};
  LaterRun later("Handing", files);
  ASSERT_TRUE(later.finish());
  EXPECT_FALSE(later.claimed());
  EXPECT_TRUE(later.handedOver());
  ASSERT_TRUE(pumpUntil([&] { return received.has_value(); }));
  EXPECT_EQ(*received, files);

  // A start with nothing to hand over still reaches the first run.
  received.reset();
  LaterRun bare("Handing", {});
  ASSERT_TRUE(bare.finish());
  EXPECT_TRUE(bare.handedOver());
  ASSERT_TRUE(pumpUntil([&] { return received.has_value(); }));
  EXPECT_TRUE(received->empty());
}

TEST_F(SingleInstanceTest, ALaterRunWaitsForTheFirstToListen) {
  SingleInstance first("Starting");
  ASSERT_TRUE(first.claim());
  bool received = false;
  first.HandedOver = [&](const std::vector<std::string>&) { received = true; };
  LaterRun later("Starting", {"/x.wav"});
  platform::testing::pumpEvents(300);  // the first run is still opening its window
  ASSERT_TRUE(first.listen());
  ASSERT_TRUE(later.finish());
  EXPECT_TRUE(later.handedOver());
  EXPECT_TRUE(pumpUntil([&] { return received; }));
}

TEST_F(SingleInstanceTest, AFirstRunThatEndedLeavesTheNextFreeToStart) {
  std::string socket;
  {
    SingleInstance first("Ending");
    ASSERT_TRUE(first.claim());
    ASSERT_TRUE(first.listen());
    socket = first.socketPath();
    // Its socket and lock are the user's only.
    struct stat folder {};
    ASSERT_EQ(stat(std::filesystem::path(socket).parent_path().c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 077, 0u);
  }
  SingleInstance next("Ending");
  EXPECT_TRUE(next.claim());
  // A socket file left by a run that died is no obstacle either.
  std::filesystem::path stale = socket;
  { std::ofstream(stale.string()) << ""; }
  EXPECT_TRUE(next.listen());
}

TEST_F(SingleInstanceTest, AFirstRunThatNeverAnswersLetsTheLaterOneGiveUp) {
  SingleInstance first("Silent");
  ASSERT_TRUE(first.claim());  // holds the lock but never listens
  LaterRun later("Silent", {"/x.wav"}, 300);
  ASSERT_TRUE(later.finish());
  EXPECT_FALSE(later.claimed());
  EXPECT_FALSE(later.handedOver());
}

TEST_F(SingleInstanceTest, ProgramsRunOnceEachNotOnceAltogether) {
  SingleInstance audio("QuillmarkAudio");
  SingleInstance video("QuillmarkVideo");
  EXPECT_TRUE(audio.claim());
  EXPECT_TRUE(video.claim());
  EXPECT_NE(audio.lockPath(), video.lockPath());
}

}  // namespace
}  // namespace platform::test
