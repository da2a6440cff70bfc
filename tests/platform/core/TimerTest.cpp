#include "TestApp.h"

#include "platform/core/Timer.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace platform::test {
namespace {

class TimerTest : public testing::Test {
 protected:
  void SetUp() override { testApp().resetHooks(); }

  // Pumps the loop for a span of `ms`, so a timer that should stay quiet gets
  // the chance to fire.
  static void pumpFor(int ms) {
    bool over = false;
    QTimer::singleShot(ms, [&] { over = true; });
    ASSERT_TRUE(pumpUntil([&] { return over; }, ms + 5000));
  }
};

TEST_F(TimerTest, SingleShotFiresOnceAndReadsModeZeroInsideItsAction) {
  Timer timer;
  timer.SetPeriod(10);
  int fired = 0;
  int modeInAction = -1;
  timer.Action = [&] {
    ++fired;
    modeInAction = timer.Mode();
  };
  // Started before the loop runs: it fires once the loop does.
  timer.SetMode(Timer::kModeSingle);
  EXPECT_EQ(timer.Mode(), Timer::kModeSingle);
  ASSERT_TRUE(pumpUntil([&] { return fired == 1; }));
  EXPECT_EQ(modeInAction, Timer::kModeOff);
  EXPECT_EQ(timer.Mode(), Timer::kModeOff);
  pumpFor(60);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, SingleShotRestartedInsideItsActionFiresAgain) {
  Timer timer;
  timer.SetPeriod(5);
  int fired = 0;
  timer.Action = [&] {
    if (++fired < 3) timer.SetMode(Timer::kModeSingle);
  };
  timer.SetMode(Timer::kModeSingle);
  ASSERT_TRUE(pumpUntil([&] { return fired == 3; }));
  pumpFor(40);
  EXPECT_EQ(fired, 3);
}

TEST_F(TimerTest, RepeatingTimerKeepsFiringUntilTurnedOff) {
  Timer timer;
  timer.SetPeriod(5);
  int fired = 0;
  timer.Action = [&] {
    EXPECT_EQ(timer.Mode(), Timer::kModeMultiple);
    if (++fired == 3) timer.SetMode(Timer::kModeOff);
  };
  timer.SetMode(Timer::kModeMultiple);
  ASSERT_TRUE(pumpUntil([&] { return fired == 3; }));
  pumpFor(40);
  EXPECT_EQ(fired, 3);
  EXPECT_EQ(timer.Mode(), Timer::kModeOff);
}

TEST_F(TimerTest, ResetStartsThePeriodAgain) {
  Timer timer;
  timer.SetPeriod(300);
  int fired = 0;
  timer.Action = [&] { ++fired; };
  timer.SetMode(Timer::kModeSingle);
  // Reset every 30 ms for three periods: a Reset that did not restart the count
  // would let the timer fire.
  int resets = 0;
  QTimer resetter;
  QObject::connect(&resetter, &QTimer::timeout, [&] {
    timer.Reset();
    if (++resets == 30) resetter.stop();
  });
  resetter.start(30);
  ASSERT_TRUE(pumpUntil([&] { return resets == 30 || fired > 0; }, 20000));
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(timer.Mode(), Timer::kModeSingle);
  ASSERT_TRUE(pumpUntil([&] { return fired == 1; }));
}

TEST_F(TimerTest, ResetDoesNotStartATimerThatIsOff) {
  Timer timer;
  timer.SetPeriod(5);
  int fired = 0;
  timer.Action = [&] { ++fired; };
  timer.Reset();
  pumpFor(40);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(timer.Mode(), Timer::kModeOff);
}

TEST_F(TimerTest, FireNowRunsOneTickAsThePeriodWouldAndModeOutsideRangeIsOff) {
  Timer timer;
  timer.SetPeriod(60000);
  int modeInAction = -1;
  timer.Action = [&] { modeInAction = timer.Mode(); };
  timer.SetMode(Timer::kModeSingle);
  timer.fireNow();
  EXPECT_EQ(modeInAction, Timer::kModeOff);
  timer.SetMode(Timer::kModeMultiple);
  timer.fireNow();
  EXPECT_EQ(modeInAction, Timer::kModeMultiple);
  timer.SetMode(7);
  EXPECT_EQ(timer.Mode(), Timer::kModeOff);
}

TEST_F(TimerTest, ActionMayDestroyItsOwnTimer) {
  auto timer = std::make_unique<Timer>();
  timer->SetPeriod(5);
  bool fired = false;
  timer->Action = [&] {
    fired = true;
    timer.reset();
  };
  timer->SetMode(Timer::kModeMultiple);
  ASSERT_TRUE(pumpUntil([&] { return fired; }));
  EXPECT_EQ(timer, nullptr);
  pumpFor(20);
}

TEST_F(TimerTest, ExceptionInActionGoesToTheApplicationAndTheTimerGoesOn) {
  TestApp& app = testApp();
  Timer timer;
  timer.SetPeriod(5);
  int fired = 0;
  timer.Action = [&] {
    ++fired;
    throw std::runtime_error("tick failed");
  };
  timer.SetMode(Timer::kModeMultiple);
  ASSERT_TRUE(pumpUntil([&] { return fired >= 2; }));
  timer.SetMode(Timer::kModeOff);
  ASSERT_GE(app.events.size(), 2u);
  EXPECT_EQ(app.events[0], "UnhandledException:tick failed");
}

}  // namespace
}  // namespace platform::test
