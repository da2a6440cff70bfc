// Where a cut falls among a stream's timestamps, counted exactly.
#include "platform/media/CutStamp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace {

constexpr int kMovieScale = 90000;

TEST(CutStamp, APictureAtTheCutLiesAfterItWhateverTheTimeBase) {
  const struct {
    const char* name;
    double cutSeconds;
    std::int64_t fileStart;  // AV_TIME_BASE units
    AVRational tolerance;
    AVRational timeBase;
    std::int64_t lastBefore;
  } cases[] = {
      // 7 s on a 60 fps grid: 6.9833 s (107264) stays before, 7 s (107520) goes after.
      {"mp4 15360", 7, 0, {1, 120}, {1, 15360}, 107392},
      {"milliseconds", 7, 0, {1, 120}, {1, 1000}, 6991},
      // Half a frame is half a tick: the picture on the cut still goes after it.
      {"25 fps ticks", 7, 0, {1, 50}, {1, 25}, 174},
      // Exactly half a frame before the cut stays before it.
      {"tie", 2.3, 0, {1, 50}, {1, 25}, 57},
      // Movie time 0 at 1.5 s of the stream's clock.
      {"late start", 7, 1'500'000, {1, 120}, {1, 90000}, 764250},
      {"before the first", 0, 0, {1, 50}, {1, 25}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto cut = static_cast<std::int64_t>(c.cutSeconds * kMovieScale + 0.5);
    EXPECT_EQ(platform::lastStampBeforeCut(cut, kMovieScale, c.fileStart, c.tolerance, c.timeBase),
              std::optional<std::int64_t>(c.lastBefore));
  }
}

TEST(CutStamp, NumbersBeyondReachGiveNothing) {
  constexpr std::int64_t kFar = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(platform::lastStampBeforeCut(kFar, kMovieScale, kFar, {1, 1 << 20},
                                         {1, std::numeric_limits<int>::max()}),
            std::nullopt);
  EXPECT_EQ(platform::lastStampBeforeCut(0, kMovieScale, 0, {1, 50}, {0, 1}), std::nullopt);
}

}  // namespace
