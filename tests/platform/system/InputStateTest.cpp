#include "platform/system/InputState.h"
#include "platform/system/X11InputStateSource.h"

#include "platform/testing/EventPump.h"

#include "Patience.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <memory>
#include <string>

namespace {

using namespace platform;

struct ScriptedInput : InputStateSource {
  std::optional<QPoint> position;
  std::optional<bool> key;
  std::optional<bool> button;
  std::optional<std::int64_t> idle;

  std::optional<QPoint> pointerPosition() override { return position; }
  std::optional<bool> anyKeyDown() override { return key; }
  std::optional<bool> anyButtonDown() override { return button; }
  std::optional<std::int64_t> idleMilliseconds() override { return idle; }
};

class InputStateTest : public ::testing::Test {
 protected:
  void TearDown() override { InputState::setSource(nullptr); }
};

TEST_F(InputStateTest, AnswersFromTheInstalledSource) {
  auto source = std::make_unique<ScriptedInput>();
  ScriptedInput* input = source.get();
  InputState::setSource(std::move(source));

  input->position = QPoint(-20, 700);  // left of the main screen
  input->key = true;
  input->button = false;
  input->idle = 1234;
  EXPECT_EQ(InputState::pointerPosition(), QPoint(-20, 700));
  EXPECT_TRUE(InputState::anyKeyDown());
  EXPECT_FALSE(InputState::anyButtonDown());
  EXPECT_EQ(InputState::idleMilliseconds(), 1234);

  input->button = true;
  EXPECT_TRUE(InputState::anyButtonDown());
}

// What cannot be read must never look like activity.
TEST_F(InputStateTest, UnknownStateCountsAsNoActivity) {
  InputState::setSource(std::make_unique<ScriptedInput>());
  EXPECT_EQ(InputState::pointerPosition(), std::nullopt);
  EXPECT_FALSE(InputState::anyKeyDown());
  EXPECT_FALSE(InputState::anyButtonDown());
  EXPECT_EQ(InputState::idleMilliseconds(), std::nullopt);
}

TEST(X11InputStateSource, DisplayThatCannotBeOpenedAnswersNothing) {
  X11InputStateSource source(":987654");
  EXPECT_FALSE(source.connected());
  EXPECT_EQ(source.pointerPosition(), std::nullopt);
  EXPECT_EQ(source.anyKeyDown(), std::nullopt);
  EXPECT_EQ(source.anyButtonDown(), std::nullopt);
  EXPECT_EQ(source.idleMilliseconds(), std::nullopt);
}

// A private X server for the test, with xdotool as the user's hands.
class X11InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
        QStandardPaths::findExecutable("xdotool").isEmpty())
      GTEST_SKIP() << "Xvfb or xdotool is not installed";
    // -displayfd picks a free display and writes its number to our stdout.
    server_.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "800x600x24"});
    if (!server_.waitForStarted() ||
        !platform::testing::pumpUntil([&] { return server_.canReadLine(); }, kPatienceMs) ||
        server_.state() != QProcess::Running)
      GTEST_SKIP() << "Xvfb did not start";
    display_ = ":" + server_.readLine().trimmed().toStdString();
  }

  void TearDown() override {
    server_.terminate();
    server_.waitForFinished();
  }

  void xdotool(const QStringList& arguments) {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromStdString(display_));
    tool.setProcessEnvironment(environment);
    tool.start("xdotool", arguments);
    ASSERT_TRUE(tool.waitForFinished());
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  }

  QProcess server_;
  std::string display_;
};

TEST_F(X11InputTest, ReadsPointerKeysAndButtonsOfTheServer) {
  X11InputStateSource source(display_);
  ASSERT_TRUE(source.connected());

  xdotool({"mousemove", "123", "45"});
  EXPECT_TRUE(platform::testing::pumpUntil(
      [&] { return source.pointerPosition() == QPoint(123, 45); }, kPatienceMs));
  EXPECT_EQ(source.anyKeyDown(), false);
  EXPECT_EQ(source.anyButtonDown(), false);

  xdotool({"keydown", "a"});
  EXPECT_TRUE(
      platform::testing::pumpUntil([&] { return source.anyKeyDown() == true; }, kPatienceMs));
  xdotool({"keyup", "a"});
  EXPECT_TRUE(
      platform::testing::pumpUntil([&] { return source.anyKeyDown() == false; }, kPatienceMs));

  xdotool({"mousedown", "1"});
  EXPECT_TRUE(
      platform::testing::pumpUntil([&] { return source.anyButtonDown() == true; }, kPatienceMs));
  xdotool({"mouseup", "1"});
  EXPECT_TRUE(
      platform::testing::pumpUntil([&] { return source.anyButtonDown() == false; }, kPatienceMs));

  // Xvfb keeps the idle counter, though not reliably enough to test its value.
  EXPECT_TRUE(source.idleMilliseconds().has_value());
}

TEST_F(X11InputTest, ServerGoneAnswersNothing) {
  X11InputStateSource source(display_);
  ASSERT_TRUE(source.connected());
  server_.terminate();
  ASSERT_TRUE(server_.waitForFinished());
  EXPECT_EQ(source.pointerPosition(), std::nullopt);
  EXPECT_EQ(source.anyKeyDown(), std::nullopt);
  EXPECT_FALSE(source.connected());
}

}  // namespace
