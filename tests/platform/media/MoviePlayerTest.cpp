#include "platform/media/EditableMovie.h"
#include "platform/media/MoviePlayer.h"
#include "platform/testing/EventPump.h"

#include "tests/support/ScratchFolder.h"
#include "tests/support/ToneFiles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

using test_support::ScratchFolder;
using test_support::ToneStretch;

// The player's timer and the audio device list need a Qt application. The
// tests run as CI does, with no sound server to find.
class QtCoreEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    setenv("PULSE_SERVER", "unix:/nonexistent/quillmark-test", 1);
    if (QCoreApplication::instance() == nullptr)
      app_ = std::make_unique<QCoreApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "media_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QCoreApplication> app_;
};

[[maybe_unused]] testing::Environment* const qtEnvironment =
    testing::AddGlobalTestEnvironment(new QtCoreEnvironment);

// A player on a clock the test steps, over a generated three-second tone.
class MoviePlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    test_support::writeTones(folder / "tone.wav", 8000, 1, {ToneStretch{3.0}});
    movie = platform::EditableMovie::openEditable(folder / "tone.wav");
    ASSERT_NE(movie, nullptr);
    player.SetClock([this] { return clock; });
    player.Started = [this] { ++started; };
    player.Stopped = [this] { ++stopped; };
    player.SetMovie(movie);
  }

  ScratchFolder folder;
  std::shared_ptr<platform::Movie> movie;
  platform::MoviePlayer player;
  double clock = 100.0;
  int started = 0;
  int stopped = 0;
};

TEST_F(MoviePlayerTest, PositionFollowsTheClockTimesTheRate) {
  EXPECT_EQ(player.Rate(), 0);
  clock += 5;  // a stopped player does not move
  EXPECT_EQ(player.Position(), 0);

  player.Play();
  EXPECT_EQ(player.Rate(), 1.0);
  clock += 0.5;
  EXPECT_DOUBLE_EQ(player.Position(), 0.5);

  player.SetRate(2.0);  // from where it is, twice as fast
  clock += 0.25;
  EXPECT_DOUBLE_EQ(player.Position(), 1.0);

  player.SetPosition(0.2);  // a seek while playing goes on from there
  clock += 0.1;
  EXPECT_NEAR(player.Position(), 0.4, 1e-9);

  player.Stop();
  EXPECT_EQ(player.Rate(), 0);
  clock += 1;
  EXPECT_NEAR(player.Position(), 0.4, 1e-9);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(stopped, 1);
}

TEST_F(MoviePlayerTest, StartedAndStoppedComeOncePerChange) {
  player.Play();
  player.Play();
  player.SetRate(3.0);
  EXPECT_EQ(started, 1);
  player.SetRate(0);
  player.Stop();
  EXPECT_EQ(stopped, 1);
  player.SetRate(0.5);  // any rate but 0 plays
  EXPECT_EQ(started, 2);
  player.SetMovie(movie);  // a new movie stops the player and rewinds it
  EXPECT_EQ(stopped, 2);
  EXPECT_EQ(player.Position(), 0);
}

TEST_F(MoviePlayerTest, StopsAtTheEndAndPlaysAgainFromTheStart) {
  player.Play();
  clock += 2.5;
  player.Poll();
  EXPECT_FALSE(player.IsMovieDone());
  EXPECT_EQ(stopped, 0);

  clock += 1.0;  // past the end: the position stays at the end
  EXPECT_DOUBLE_EQ(player.Position(), 3.0);
  EXPECT_TRUE(player.IsMovieDone());
  player.Poll();
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(player.Rate(), 0);
  EXPECT_DOUBLE_EQ(player.Position(), 3.0);

  player.Play();
  clock += 0.5;
  EXPECT_DOUBLE_EQ(player.Position(), 0.5);
}

TEST_F(MoviePlayerTest, PositionsAndVolumeStayWithinTheirRange) {
  player.SetPosition(-2);
  EXPECT_EQ(player.Position(), 0);
  player.SetPosition(99);
  EXPECT_EQ(player.Position(), 3.0);
  player.SetPosition(std::nan(""));
  EXPECT_EQ(player.Position(), 3.0);

  player.SetVolume(300);
  EXPECT_EQ(player.Volume(), 256);
  player.SetVolume(-1);
  EXPECT_EQ(player.Volume(), 0);
}

TEST_F(MoviePlayerTest, WithoutAMovieNothingPlays) {
  player.SetMovie(nullptr);
  player.Play();
  player.SetPosition(1);
  EXPECT_EQ(player.Rate(), 0);
  EXPECT_EQ(player.Position(), 0);
  EXPECT_FALSE(player.IsMovieDone());
  EXPECT_EQ(started, 0);
}

TEST_F(MoviePlayerTest, RunsSilentlyOnItsOwnClockWithoutASoundDevice) {
  test_support::writeTones(folder / "short.wav", 44100, 2, {ToneStretch{0.3}});
  platform::MoviePlayer own;  // the steady clock and its own timer
  int ownStopped = 0;
  own.Stopped = [&ownStopped] { ++ownStopped; };
  own.SetMovie(platform::EditableMovie::openEditable(folder / "short.wav"));
  own.Play();
  EXPECT_FALSE(own.HasSoundOutput());
  ASSERT_TRUE(platform::testing::pumpUntil([&own] { return own.Position() > 0.1; }, 10000));
  // Its timer stops it at the end, without anyone polling.
  ASSERT_TRUE(platform::testing::pumpUntil([&ownStopped] { return ownStopped == 1; }, 10000));
  EXPECT_EQ(own.Rate(), 0);
  EXPECT_DOUBLE_EQ(own.Position(), 0.3);
}

}  // namespace
