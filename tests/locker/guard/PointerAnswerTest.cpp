#include "GuardFixture.h"
#include "UserInput.h"

#include "platform/testing/EventPump.h"
#include "platform/ui/PushButton.h"

#include <memory>

namespace guardtest {
namespace {

using platform::testing::pumpUntil;

// The block screen answered by the mouse as a hand uses it: moved onto the
// button, resting, pressed for a moment. The keep-in-front timer ticks
// meanwhile; a press it interrupts is lost, so each answer is given a few
// times, on an idle desktop and under load.
class PointerAnswerTest : public ListeningGuardTest {
 protected:
  void SetUp() override {
    ListeningGuardTest::SetUp();
    if (IsSkipped()) return;
    app.settings().edit(
        [&](locker::LockerSettings& s) { s.lockList = apps::kLockedTool + "\t\t"; });
  }

  // A locked launch, its block screen up and holding the input.
  std::unique_ptr<ChildProcess> blockedLaunch() {
    app.eventLog().clear();
    auto tool = launch({apps::lockedToolPath(), "600"});
    EXPECT_TRUE(waitForBlock(apps::kLockedTool));
    EXPECT_TRUE(pumpUntil([] {
      return blockScreen() != nullptr && !blockScreen()->launchAwaited &&
             blockScreen()->grab().held();
    }));
    return tool;
  }
};

TEST_F(PointerAnswerTest, ClickedOkAndCancelAnswerTheBlock) {
  for (const bool loaded : {false, true}) {
    const std::unique_ptr<BusyLoad> load = loaded ? std::make_unique<BusyLoad>() : nullptr;
    const char* how = loaded ? "under load" : "idle";
    for (int round = 0; round < 3; ++round) {
      auto refused = blockedLaunch();
      ASSERT_FALSE(HasFailure()) << how;
      ASSERT_TRUE(userinput::press(*blockScreen()->cancelButton));
      ASSERT_TRUE(pumpUntil([] { return !state().blockScreenUp(); }))
          << "Cancel clicked " << how << ", round " << round;
      EXPECT_TRUE(refused->waitForExit()) << how;
      EXPECT_EQ(actions().back(), "Cancelled") << how;

      auto passed = blockedLaunch();
      ASSERT_FALSE(HasFailure()) << how;
      ASSERT_TRUE(userinput::type(kPassword));
      ASSERT_TRUE(pumpUntil([] { return blockScreen()->okButton->Enabled(); }));
      ASSERT_TRUE(userinput::press(*blockScreen()->okButton));
      ASSERT_TRUE(pumpUntil([] { return !state().blockScreenUp(); }))
          << "OK clicked " << how << ", round " << round;
      EXPECT_TRUE(passed->running()) << how;
      EXPECT_EQ(actions().back(), "Passed") << how;
    }
  }
}

}  // namespace
}  // namespace guardtest
