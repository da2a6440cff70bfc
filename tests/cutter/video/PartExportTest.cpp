// The steps of one part: its tracks, its frame size and the exporter's
// progress.
#include "Clips.h"
#include "VideoTestApp.h"
#include "cutter/videosplit/MoviePartExporter.h"

#include <gtest/gtest.h>

namespace video_test {
namespace {

TEST(PartExport, SplitProgressIsThePartsBeforeAndTheWholePercent) {
  const struct {
    int part;
    double percent;
    int units;
  } cases[] = {{1, 0, 0}, {1, 99.9, 99}, {2, 50.7, 150}, {3, 100, 300}};
  for (const auto& c : cases) {
    EXPECT_EQ(cutter::video::splitProgress(c.part, c.percent), c.units)
        << c.part << " at " << c.percent;
  }
}

TEST(PartExport, EverySoundAndPictureTrackIsCopiedAtTheFrameSize) {
  Scratch scratch;
  makeClip(scratch / "single.mp4", 2.0);
  const auto source = scratch / "Two cameras.mov";
  const std::string single = (scratch / "single.mp4").string();
  runFfmpeg({"-i", single, "-i", single, "-map", "0:v", "-map", "1:v", "-map", "0:a", "-c", "copy",
             source.string()});
  const auto movie = platform::EditableMovie::openEditableVideo(source);
  ASSERT_NE(movie, nullptr);

  struct Case {
    int row;
    int width, height;
  } cases[] = {{0, 320, 240}, {1, 640, 480}, {2, 480, 360}, {3, 320, 240}, {4, 160, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const auto size = cutter::video::frameSizeFor(c.row, *movie);
    ASSERT_TRUE(size);
    auto part = platform::EditableMovie::createMovie(scratch / "Temp _1");
    int yields = 0;
    cutter::video::copyTracks(*part, *movie, {0.5, 1.0}, *size, [&yields] { ++yields; });
    EXPECT_EQ(yields, 3);
    ASSERT_EQ(part->TrackCount(), 3);
    for (int i : {1, 2}) {
      EXPECT_EQ(part->Track(i)->MediaType(), "vide");
      EXPECT_EQ(part->Track(i)->Width(), c.width);
      EXPECT_EQ(part->Track(i)->Height(), c.height);
      EXPECT_NEAR(part->Track(i)->Duration(), 1.0, 1e-9);
    }
    EXPECT_EQ(part->Track(3)->MediaType(), "soun");
    EXPECT_NEAR(part->Track(3)->Duration(), 1.0, 1e-4);
  }
  EXPECT_EQ(cutter::video::frameSizeFor(5, *movie), std::nullopt);
  EXPECT_EQ(cutter::video::frameSizeFor(-1, *movie), std::nullopt);
}

}  // namespace
}  // namespace video_test
