#include "TestApp.h"

#include "platform/core/Errors.h"
#include "platform/core/MainThread.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace platform::test {
namespace {

class MainThreadTest : public testing::Test {
 protected:
  void SetUp() override { testApp().resetHooks(); }
  QThread* mainThread() const { return testApp().thread(); }
};

TEST_F(MainThreadTest, CallOnMainBlocksTheWorkerUntilTheMainThreadRanTheWork) {
  QThread* ranOn = nullptr;
  bool sawResult = false;
  std::atomic<bool> workerDone = false;
  std::thread worker([&] {
    EXPECT_FALSE(onMainThread());
    int value = 0;
    callOnMain([&] {
      ranOn = QThread::currentThread();
      value = 42;
    });
    sawResult = value == 42;
    workerDone = true;
  });
  EXPECT_TRUE(pumpUntil([&] { return workerDone.load(); }));
  worker.join();
  EXPECT_EQ(ranOn, mainThread());
  EXPECT_TRUE(sawResult);
}

TEST_F(MainThreadTest, ResultOnMainHandsBackTheValueAndExceptionsReachTheWorker) {
  int answer = 0;
  std::string caught;
  std::atomic<bool> workerDone = false;
  std::thread worker([&] {
    answer = resultOnMain([] { return 7; });
    try {
      callOnMain([] { throw OutOfBoundsException(); });
    } catch (const OutOfBoundsException& e) {
      caught = e.what();
    }
    workerDone = true;
  });
  EXPECT_TRUE(pumpUntil([&] { return workerDone.load(); }));
  worker.join();
  EXPECT_EQ(answer, 7);
  EXPECT_EQ(caught, "Out of bounds");
  EXPECT_TRUE(testApp().events.empty());
}

TEST_F(MainThreadTest, CallOnMainFromTheMainThreadRunsAtOnce) {
  bool ran = false;
  callOnMain([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST_F(MainThreadTest, PostedWorkRunsLaterOnTheMainThreadAndItsErrorsAreHandled) {
  QThread* ranOn = nullptr;
  std::thread worker([&] {
    postToMain([&] { ranOn = QThread::currentThread(); });
    postToMain([] { throw RuntimeError("posted"); });
  });
  worker.join();
  EXPECT_EQ(ranOn, nullptr);
  EXPECT_TRUE(pumpUntil([&] { return !testApp().events.empty(); }));
  EXPECT_EQ(ranOn, mainThread());
  EXPECT_EQ(testApp().events, (std::vector<std::string>{"UnhandledException:posted"}));
}

}  // namespace
}  // namespace platform::test
