// Pictures decoded on the worker: a far jump in a clip with one keyframe
// shows the pictures on the way before the exact one, the latest ask is the
// one answered, and nothing arrives once the worker is gone.
#include "PictureNumbers.h"
#include "platform/media/EditableMovie.h"
#include "platform/media/VideoFrameWorker.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>
#include <vector>

namespace {

using media_test::frameNumberShown;
using Picture = platform::VideoFrameWorker::Picture;

class VideoFrameWorkerTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<test_support::ScratchFolder>();
    // 100 frame-coded pictures at 25 fps and a keyframe only at the first.
    const auto clip = folder_->path() / "one keyframe.mp4";
    ASSERT_EQ(test_support::runProgram(
                  {"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
                   "color=c=black:s=320x240:r=25:d=4,geq=lum='16+7*mod(N,30)':cb=128:cr=128",
                   "-c:v", "libx264", "-g", "250", "-keyint_min", "250", "-sc_threshold", "0",
                   "-pix_fmt", "yuv420p", clip.string()}),
              0);
  }
  static void TearDownTestSuite() { folder_.reset(); }

  void SetUp() override {
    if (QCoreApplication::instance() == nullptr)
      app_ = std::make_unique<QCoreApplication>(argc_, argv_);
    movie_ = platform::EditableMovie::openEditableVideo(folder_->path() / "one keyframe.mp4");
    ASSERT_NE(movie_, nullptr);
  }

  std::unique_ptr<platform::VideoFrameWorker> openWorker(
      platform::VideoFrameWorker::Pacing pacing = {}) {
    return platform::VideoFrameWorker::open(
        *movie_, [this](const Picture& picture) { delivered.push_back(picture); }, pacing);
  }

  // Runs the event loop until an exact picture of `seconds` came.
  bool waitForExact(double seconds) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      for (const Picture& picture : delivered)
        if (picture.exact && picture.asked == seconds) return true;
    }
    return false;
  }

  std::vector<Picture> delivered;

 private:
  static std::unique_ptr<test_support::ScratchFolder> folder_;
  int argc_ = 1;
  char name_[8] = "media";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QCoreApplication> app_;
  std::unique_ptr<platform::Movie> movie_;
};

std::unique_ptr<test_support::ScratchFolder> VideoFrameWorkerTest::folder_;

TEST_F(VideoFrameWorkerTest, AFarJumpShowsThePicturesOnTheWayThenTheExactOne) {
  // No wait before the pictures on the way: every one of them shows.
  auto worker = openWorker({std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
  ASSERT_NE(worker, nullptr);
  const double seconds = 80.5 / 25;
  worker->ask(seconds, QSize(160, 120));
  ASSERT_TRUE(waitForExact(seconds));

  ASSERT_GE(delivered.size(), 2u);
  EXPECT_FALSE(delivered.front().exact);
  EXPECT_EQ(frameNumberShown(delivered.front().image), 0);  // the keyframe, at once
  for (size_t i = 1; i < delivered.size(); ++i) {
    EXPECT_GE(delivered[i].time, delivered[i - 1].time);  // nearer and nearer
    EXPECT_EQ(delivered[i].image.size(), QSize(160, 120));
  }
  const Picture& exact = delivered.back();
  EXPECT_TRUE(exact.exact);
  EXPECT_EQ(frameNumberShown(exact.image), 80 % 30);
  EXPECT_NEAR(exact.time, 80 / 25.0, 1e-6);
}

TEST_F(VideoFrameWorkerTest, TheLatestAskIsTheOneAnswered) {
  auto worker = openWorker();
  ASSERT_NE(worker, nullptr);
  for (const int frame : {95, 10, 60, 33}) worker->ask((frame + 0.5) / 25, QSize(80, 60));
  const double last = 33.5 / 25;
  ASSERT_TRUE(waitForExact(last));
  QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  const Picture& shown = delivered.back();
  EXPECT_TRUE(shown.exact);
  EXPECT_EQ(shown.asked, last);
  EXPECT_EQ(frameNumberShown(shown.image), 33 % 30);
}

TEST_F(VideoFrameWorkerTest, NothingArrivesOnceTheWorkerIsGone) {
  auto worker = openWorker({std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
  ASSERT_NE(worker, nullptr);
  worker->ask(3.9, QSize(80, 60));
  QElapsedTimer decoding;
  decoding.start();
  while (decoding.elapsed() < 2000 && delivered.empty())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  // Pictures posted and not yet run when the worker goes are dropped.
  worker.reset();
  const size_t before = delivered.size();
  QElapsedTimer after;
  after.start();
  while (after.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(delivered.size(), before);
}

}  // namespace
