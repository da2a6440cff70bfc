// The picture a preview shows at a time: forward while playing, and after
// jumps back and far ahead.
#include "PictureNumbers.h"
#include "VideoClips.h"
#include "platform/media/EditableMovie.h"
#include "platform/media/VideoFrameSource.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using media_test::frameNumberShown;
using test_support::ScratchFolder;

class VideoFrameSourceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<ScratchFolder>();
    ASSERT_TRUE(media_test::makeClip(folder_->path() / "clip.mp4", 4.0));
  }
  static void TearDownTestSuite() { folder_.reset(); }

  std::unique_ptr<platform::VideoFrameSource> openClip() {
    movie_ = platform::EditableMovie::openEditableVideo(folder_->path() / "clip.mp4");
    if (!movie_) return nullptr;
    return platform::VideoFrameSource::open(*movie_);
  }

  static std::unique_ptr<ScratchFolder> folder_;
  std::unique_ptr<platform::Movie> movie_;
};

std::unique_ptr<ScratchFolder> VideoFrameSourceTest::folder_;

TEST_F(VideoFrameSourceTest, ShowsThePictureOfEachTimeInAnyOrder) {
  auto source = openClip();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->displaySize(), QSize(320, 240));
  // Forward in small steps, a jump back, a jump far ahead, back to the start
  // and the last picture past the end.
  const struct {
    int frame;     // the picture at the middle of this frame's time
    int expected;  // the number it shows (frame mod 30)
  } cases[] = {{0, 0},   {3, 3},   {12, 12}, {13, 13}, {40, 10}, {7, 7},
               {87, 27}, {88, 28}, {0, 0},   {99, 9},  {150, 9}};
  for (const auto& step : cases) {
    SCOPED_TRACE(step.frame);
    const double seconds = (step.frame + 0.5) / 25.0;
    const QImage picture = source->pictureAt(seconds, QSize(320, 240));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(frameNumberShown(picture), step.expected);
    EXPECT_LE(source->pictureTime(), seconds);
  }
}

TEST_F(VideoFrameSourceTest, ATimeOnAPicturesStartShowsThatPicture) {
  auto source = openClip();
  ASSERT_NE(source, nullptr);
  // Times typed as decimals (frame / 25) are never quite the stored starts.
  for (int frame = 0; frame < 100; ++frame) {
    SCOPED_TRACE(frame);
    const QImage picture = source->pictureAt(frame / 25.0, QSize(80, 60));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(frameNumberShown(picture), frame % 30);
  }
}

TEST_F(VideoFrameSourceTest, ScalesToFitTheBoxKeepingProportions) {
  auto source = openClip();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->pictureAt(1.0, QSize(160, 400)).size(), QSize(160, 120));
  EXPECT_EQ(source->pictureAt(1.0, QSize(800, 300)).size(), QSize(400, 300));
  EXPECT_TRUE(source->pictureAt(1.0, QSize(0, 300)).isNull());
  EXPECT_TRUE(source->pictureAt(std::nan(""), QSize(320, 240)).isNull());
}

TEST_F(VideoFrameSourceTest, NeedsATimedPictureTrack) {
  // Opened only for reading, the tracks describe themselves and hold no source.
  const auto readOnly = platform::Movie::open(folder_->path() / "clip.mp4");
  ASSERT_NE(readOnly, nullptr);
  EXPECT_EQ(platform::VideoFrameSource::open(*readOnly), nullptr);
}

}  // namespace
