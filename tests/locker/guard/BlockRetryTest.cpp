#include "GuardFixture.h"

#include "platform/testing/EventPump.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace guardtest {
namespace {

using platform::testing::pumpUntil;

// A block screen that cannot be brought up (the X server refusing a window)
// the first `failures` times it is asked for, for as long as it lives.
class FailingBlockScreen {
 public:
  explicit FailingBlockScreen(int failures)
      : screens_(locker::LockedLaunchScreens::shared()),
        open_(screens_.openBlockScreen),
        failures_(failures) {
    screens_.openBlockScreen = [this]() -> locker::BlockScreenWindow& {
      if (failures_ > 0) {
        --failures_;
        throw std::runtime_error("no window");
      }
      return open_();
    };
  }
  ~FailingBlockScreen() { screens_.openBlockScreen = open_; }
  FailingBlockScreen(const FailingBlockScreen&) = delete;
  FailingBlockScreen& operator=(const FailingBlockScreen&) = delete;
  int failuresLeft() const { return failures_; }

 private:
  locker::LockedLaunchScreens& screens_;
  std::function<locker::BlockScreenWindow&()> open_;
  int failures_;
};

// The launch stays held, unseen but never ended, while the block screen is
// tried again; the failure is written to the program's error output.
using BlockRetryTest = ListeningGuardTest;

TEST_F(BlockRetryTest, ABlockScreenThatFailsIsTriedAgainWhileTheLaunchStaysHeld) {
  app.settings().edit([&](locker::LockerSettings& s) { s.lockList = apps::kLockedTool + "\t\t"; });
  FailingBlockScreen failing(2);
  ::testing::internal::CaptureStderr();
  auto tool = launch({apps::lockedToolPath(), "600"});
  const bool failedTwice = pumpUntil([&] { return failing.failuresLeft() == 0; });
  const bool heldMeanwhile = tool->stopped();
  const bool cameUp = waitForBlock(apps::kLockedTool);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(failedTwice);
  EXPECT_TRUE(heldMeanwhile);
  ASSERT_TRUE(cameUp);
  EXPECT_NE(
      errors.find("the block screen for " + apps::kLockedTool + " did not come up (no window)"),
      std::string::npos)
      << errors;
  EXPECT_TRUE(tool->stopped()) << "held all along";
  answer(kPassword);
  EXPECT_TRUE(pumpUntil([&] { return !tool->stopped(); }));
  EXPECT_TRUE(tool->running());
}

}  // namespace
}  // namespace guardtest
