#include "TestApp.h"

#include "platform/core/Errors.h"
#include "platform/core/Event.h"

#include <QDialog>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

namespace platform::test {
namespace {

using Events = std::vector<std::string>;

class ApplicationTest : public testing::Test {
 protected:
  void SetUp() override { app.resetHooks(); }
  void TearDown() override { app.resetHooks(); }

  // Runs the application with a guard that ends a run that hangs; the guard
  // firing is a failure of its own.
  int runGuarded() {
    bool hung = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
      hung = true;
      QCoreApplication::exit(99);
    });
    guard.start(10000);
    const int code = app.run();
    EXPECT_FALSE(hung) << "the run did not end";
    return code;
  }

  // Calls work from the loop once Open has returned.
  void afterOpen(std::function<void()> work) {
    app.onOpen = [work] { QTimer::singleShot(0, work); };
  }

  TestApp& app = testApp();
};

TEST_F(ApplicationTest, QuitAsksEveryoneInOrderAndStopsAtTheFirstCancel) {
  struct Case {
    bool appCancels;
    bool windowsCancel;
    bool quits;
    Events events;
  };
  const Case cases[] = {
      {false, false, true, {"CancelClose", "windows", "Close"}},
      {true, false, false, {"CancelClose"}},
      {false, true, false, {"CancelClose", "windows"}},
  };
  for (const Case& c : cases) {
    app.resetHooks();
    app.cancelClose = [&] { return c.appCancels; };
    app.setWindowsCancelClose([&] {
      app.events.push_back("windows");
      return c.windowsCancel;
    });
    EXPECT_EQ(app.Quit(), c.quits);
    EXPECT_EQ(app.events, c.events);
  }
}

TEST_F(ApplicationTest, RunRaisesOpenThenTheDefaultWindowAndReturnsTheQuitCode) {
  afterOpen([this] { app.Quit(3); });
  EXPECT_EQ(runGuarded(), 3);
  EXPECT_EQ(app.events, (Events{"Open", "OpenDefaultWindow", "CancelClose", "Close"}));
}

TEST_F(ApplicationTest, QuitDuringOpenEndsTheRunBeforeTheDefaultWindow) {
  app.onOpen = [this] { app.Quit(2); };
  EXPECT_EQ(runGuarded(), 2);
  EXPECT_EQ(app.events, (Events{"Open", "CancelClose", "Close"}));
}

TEST_F(ApplicationTest, CancelledQuitKeepsTheLoopRunning) {
  bool cancel = true;
  app.cancelClose = [&] { return cancel; };
  afterOpen([&] {
    EXPECT_FALSE(app.Quit(5));
    cancel = false;
    QTimer::singleShot(0, [&] { EXPECT_TRUE(app.Quit(6)); });
  });
  EXPECT_EQ(runGuarded(), 6);
  EXPECT_EQ(app.events,
            (Events{"Open", "OpenDefaultWindow", "CancelClose", "CancelClose", "Close"}));
}

TEST_F(ApplicationTest, QuitInsideNestedLoopsLeavesThemAllAndLaterLoopsReturnAtOnce) {
  int innerCode = 0;
  int middleCode = 0;
  int laterCode = 0;
  afterOpen([&] {
    QEventLoop middle;
    QTimer::singleShot(0, [&] {
      QEventLoop inner;
      QTimer::singleShot(0, [&] { app.Quit(7); });
      innerCode = inner.exec();
    });
    middleCode = middle.exec();
    // Code after a modal loop may show another one; it must not hold the quit.
    QEventLoop later;
    laterCode = later.exec();
  });
  EXPECT_EQ(runGuarded(), 7);
  EXPECT_EQ(innerCode, 7);
  EXPECT_EQ(middleCode, 7);
  EXPECT_EQ(laterCode, -1);
}

TEST_F(ApplicationTest, QuitFromAModalDialogEndsTheRun) {
  int dialogResult = -2;
  afterOpen([&] {
    QDialog dialog;
    QTimer::singleShot(0, [&] { app.Quit(4); });
    dialogResult = dialog.exec();
  });
  EXPECT_EQ(runGuarded(), 4);
  EXPECT_EQ(dialogResult, QDialog::Rejected);
}

TEST_F(ApplicationTest, RunCanBeRepeated) {
  for (int code : {11, 12}) {
    app.resetHooks();
    afterOpen([this, code] { app.Quit(code); });
    EXPECT_EQ(runGuarded(), code);
  }
}

TEST_F(ApplicationTest, QuitFromAWorkerThreadRunsOnTheMainThread) {
  std::thread worker;
  bool closeOnMain = false;
  app.onClose = [&] { closeOnMain = QThread::currentThread() == app.thread(); };
  afterOpen([&] { worker = std::thread([this] { app.Quit(8); }); });
  EXPECT_EQ(runGuarded(), 8);
  worker.join();
  EXPECT_TRUE(closeOnMain);
}

TEST_F(ApplicationTest, ExceptionInAnEventHandlerReachesUnhandledExceptionWithItsKind) {
  Event<void()> action;
  action = [] { throw OutOfBoundsException(); };
  bool sawKind = false;
  app.onUnhandled = [&](const std::exception& error) {
    sawKind = dynamic_cast<const OutOfBoundsException*>(&error) != nullptr;
    return true;
  };
  bool afterRaise = false;
  // Raised from a Qt signal: the exception must stop at the event.
  afterOpen([&] {
    action();
    afterRaise = true;
    app.Quit(0);
  });
  EXPECT_EQ(runGuarded(), 0);
  EXPECT_TRUE(sawKind);
  EXPECT_TRUE(afterRaise);
  EXPECT_EQ(app.events[2], "UnhandledException:Out of bounds");
}

TEST_F(ApplicationTest, ExceptionsInTheApplicationsOwnEventsAreHandledToo) {
  app.onOpen = [] { throw RuntimeError("in Open"); };
  app.onClose = [] { throw RuntimeError("in Close"); };
  app.onDefaultWindow = [this] { QTimer::singleShot(0, [this] { app.Quit(0); }); };
  EXPECT_EQ(runGuarded(), 0);
  EXPECT_EQ(app.events, (Events{"Open", "UnhandledException:in Open", "OpenDefaultWindow",
                                "CancelClose", "Close", "UnhandledException:in Close"}));
}

TEST_F(ApplicationTest, NonStandardExceptionArrivesAsUnknownRuntimeError) {
  Event<int()> action;
  action = []() -> int { throw 42; };
  bool isRuntimeError = false;
  app.onUnhandled = [&](const std::exception& error) {
    isRuntimeError = dynamic_cast<const RuntimeError*>(&error) != nullptr;
    return true;
  };
  int result = -1;
  afterOpen([&] {
    result = action();
    app.Quit(0);
  });
  EXPECT_EQ(runGuarded(), 0);
  EXPECT_TRUE(isRuntimeError);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(app.events[2], "UnhandledException:Unknown");
}

TEST_F(ApplicationTest, UnhandledErrorNotHandledEndsTheRunWithOneWithoutClose) {
  app.onUnhandled = [](const std::exception&) { return false; };
  Event<void()> action;
  action = [] { throw TypeMismatchException(); };
  afterOpen([&] { action(); });
  testing::internal::CaptureStderr();
  const int code = runGuarded();
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  EXPECT_NE(written.find("Type mismatch"), std::string::npos) << written;
  EXPECT_EQ(app.events, (Events{"Open", "OpenDefaultWindow", "UnhandledException:Type mismatch"}));
}

TEST_F(ApplicationTest, HandlerThatQuitsAndReturnsFalseStillEndsWithOne) {
  // The cutters' handler shows its message, quits, and returns false.
  app.onUnhandled = [this](const std::exception&) {
    app.Quit(0);
    return false;
  };
  Event<void()> action;
  action = [] { throw NilObjectException(); };
  afterOpen([&] { action(); });
  testing::internal::CaptureStderr();
  EXPECT_EQ(runGuarded(), 1);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(app.events, (Events{"Open", "OpenDefaultWindow", "UnhandledException:Nil object",
                                "CancelClose", "Close"}));
}

TEST_F(ApplicationTest, FailureInsideUnhandledExceptionIsNotHandledAgain) {
  int calls = 0;
  app.onUnhandled = [&](const std::exception&) -> bool {
    ++calls;
    throw RuntimeError("handler broke");
  };
  Event<void()> action;
  action = [] { throw RuntimeError("first"); };
  afterOpen([&] { action(); });
  testing::internal::CaptureStderr();
  const int code = runGuarded();
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  EXPECT_EQ(calls, 1);
  EXPECT_NE(written.find("handler broke"), std::string::npos) << written;
  EXPECT_NE(written.find("first"), std::string::npos) << written;
}

TEST_F(ApplicationTest, ErrorsWhileTheHandlerRunsAreWrittenAndDropped) {
  Event<void()> second;
  second = [] { throw RuntimeError("second"); };
  int calls = 0;
  app.onUnhandled = [&](const std::exception&) {
    ++calls;
    second();  // as a timer firing under the handler's message box would
    return true;
  };
  Event<void()> first;
  first = [] { throw RuntimeError("first"); };
  afterOpen([&] {
    first();
    app.Quit(0);
  });
  testing::internal::CaptureStderr();
  const int code = runGuarded();
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(calls, 1);
  EXPECT_NE(written.find("second"), std::string::npos) << written;
}

TEST_F(ApplicationTest, ErrorOnAWorkerThreadIsHandledOnTheMainThread) {
  bool onMain = false;
  app.onUnhandled = [&](const std::exception&) {
    onMain = QThread::currentThread() == app.thread();
    app.Quit(0);
    return true;
  };
  std::thread worker;
  afterOpen(
      [&] { worker = std::thread([] { guarded([] { throw RuntimeError("from worker"); }); }); });
  EXPECT_EQ(runGuarded(), 0);
  worker.join();
  EXPECT_TRUE(onMain);
  EXPECT_EQ(app.events[2], "UnhandledException:from worker");
}

}  // namespace
}  // namespace platform::test
