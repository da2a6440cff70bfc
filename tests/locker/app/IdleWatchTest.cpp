#include "CoreFixture.h"

#include "locker/launch/IdleTimeout.h"

#include "platform/system/InputState.h"
#include "platform/system/InputStateSource.h"
#include "platform/ui/Window.h"

namespace {

using lockertest::CoreTest;
using platform::Timer;

struct ScriptedInput : platform::InputStateSource {
  std::optional<QPoint> position = QPoint(10, 10);
  bool key = false;
  bool button = false;

  std::optional<QPoint> pointerPosition() override { return position; }
  std::optional<bool> anyKeyDown() override { return key; }
  std::optional<bool> anyButtonDown() override { return button; }
  std::optional<std::int64_t> idleMilliseconds() override { return std::nullopt; }
};

// The idle watch belongs to the application object: it works with no main
// window at all, and only while the time-out counts.
class IdleWatchTest : public CoreTest {
 protected:
  ScriptedInput* input = nullptr;
  int activity = 0;

  void SetUp() override {
    CoreTest::SetUp();
    auto source = std::make_unique<ScriptedInput>();
    input = source.get();
    platform::InputState::setSource(std::move(source));
    locker::resetIdleTimeout();
    app.IdleActivity = [this] { ++activity; };
  }

  void TearDown() override {
    app.IdleActivity = [] {};
    locker::idleTimeout().SetMode(Timer::kModeOff);
    platform::InputState::setSource(nullptr);
  }
};

TEST_F(IdleWatchTest, ActivityRestartsACountingTimeOut) {
  ASSERT_TRUE(platform::Window::OpenWindows().empty());
  locker::idleTimeout().SetMode(Timer::kModeSingle);
  app.idleWatch_Action();  // notes where the pointer stands
  EXPECT_EQ(activity, 0);

  input->position = QPoint(11, 10);
  app.idleWatch_Action();
  EXPECT_EQ(activity, 1);
  app.idleWatch_Action();  // still
  EXPECT_EQ(activity, 1);

  input->key = true;
  app.idleWatch_Action();
  EXPECT_EQ(activity, 2);
  input->key = false;
  input->button = true;
  app.idleWatch_Action();
  EXPECT_EQ(activity, 3);
  input->button = false;
  input->position.reset();  // no display: no activity
  app.idleWatch_Action();
  EXPECT_EQ(activity, 3);
  EXPECT_EQ(locker::idleTimeout().Mode(), Timer::kModeSingle);
}

TEST_F(IdleWatchTest, NothingCountsWhileTheTimeOutIsOff) {
  app.idleWatch_Action();
  input->position = QPoint(500, 500);
  input->key = true;
  input->button = true;
  app.idleWatch_Action();
  EXPECT_EQ(activity, 0);
  EXPECT_EQ(locker::idleTimeout().Mode(), Timer::kModeOff);
}

// With no input the time-out runs out and turns itself off.
TEST_F(IdleWatchTest, NoActivityLetsTheTimeOutFire) {
  int fired = 0;
  locker::idleTimeout().Action = [&fired] { ++fired; };
  locker::idleTimeout().SetMode(Timer::kModeSingle);
  app.idleWatch_Action();
  app.idleWatch_Action();
  locker::idleTimeout().fireNow();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(locker::idleTimeout().Mode(), Timer::kModeOff);
  EXPECT_EQ(activity, 0);
}

// The watch polls only while a count runs: it starts with the count and stops
// itself at its first tick after the count ended, so an idle program is not
// woken ten times a second.
TEST_F(IdleWatchTest, WatchPollsOnlyWhileTheTimeOutCounts) {
  ASSERT_NE(app.idleWatch, nullptr);
  app.idleWatch_Action();  // whatever an earlier test left
  EXPECT_EQ(app.idleWatch->Mode(), Timer::kModeOff) << "no count, no polling";

  app.startTimeoutCount();
  EXPECT_EQ(locker::idleTimeout().Mode(), Timer::kModeSingle);
  EXPECT_EQ(app.idleWatch->Mode(), Timer::kModeMultiple);
  app.idleWatch_Action();
  input->position = QPoint(20, 20);
  app.idleWatch_Action();
  EXPECT_EQ(activity, 1) << "the count started by startTimeoutCount is watched";
  EXPECT_EQ(app.idleWatch->Mode(), Timer::kModeMultiple);

  locker::idleTimeout().fireNow();
  app.idleWatch_Action();
  EXPECT_EQ(app.idleWatch->Mode(), Timer::kModeOff);
}

}  // namespace
