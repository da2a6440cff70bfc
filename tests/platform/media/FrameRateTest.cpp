// Every source picture in exactly one part at the usual frame rates and at a
// variable rate, with each part's sound and pictures equally long.
#include "NumberedClips.h"
#include "VideoClips.h"
#include "platform/media/DecoderShelf.h"
#include "platform/media/EditableMovie.h"
#include "platform/media/MovieExporter.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace {

using test_support::ScratchFolder;

constexpr double kClipSeconds = 2.0;
// No whole number of frames at any of the rates.
constexpr double kPartSeconds = 0.7;

struct Rate {
  const char* name;
  double fps;
  bool variable;
};
constexpr Rate kRates[] = {
    {"24000/1001", 24000.0 / 1001, false}, {"24", 24, false}, {"25", 25, false},
    {"30000/1001", 30000.0 / 1001, false}, {"30", 30, false}, {"50", 50, false},
    {"60000/1001", 60000.0 / 1001, false}, {"60", 60, false}, {"30", 30, true},
};

std::string nameOf(const Rate& rate) {
  std::string name = std::string(rate.variable ? "variable " : "") + rate.name;
  return name;
}

std::vector<int> upTo(std::size_t count) {
  std::vector<int> numbers(count);
  std::iota(numbers.begin(), numbers.end(), 0);
  return numbers;
}

// The time split's parts of a source: equal lengths, the last to the end.
std::vector<std::pair<double, double>> timeParts(double duration) {
  std::vector<std::pair<double, double>> parts;
  const int count = static_cast<int>(std::ceil(duration / kPartSeconds));
  for (int j = 0; j < count; ++j) {
    const double start = kPartSeconds * j;
    parts.push_back({start, j == count - 1 ? duration - start : kPartSeconds});
  }
  return parts;
}

class FrameRates : public testing::Test {
 protected:
  // Cuts [start, start + length) of the clip into a part file of the subtype;
  // parts given one shelf go on decoding where the one before stopped, as a
  // split's parts do.
  media_test::NumberedPictures cut(const platform::Movie& source, double start, double length,
                                   const char* subtype, const char* extension,
                                   std::shared_ptr<platform::DecoderShelf> shelf = nullptr) {
    const int n = ++parts_;
    const auto file = folder / ("part" + std::to_string(n) + extension);
    const auto part =
        media_test::partMovie(source, folder / ("Temp _" + std::to_string(n)), start, length);
    EXPECT_NE(part, nullptr);
    if (!part) return {};
    platform::MovieExporter exporter;
    exporter.ShareDecoders(std::move(shelf));
    EXPECT_TRUE(exporter.OpenExporter(subtype, "appl"));
    EXPECT_TRUE(exporter.ConvertMovieToFile(*part, file, 0)) << exporter.Lasterror();
    return media_test::readNumberedPictures(file);
  }

  ScratchFolder folder;

 private:
  int parts_ = 0;
};

TEST_F(FrameRates, MovieFilesKeepEveryPictureOnceAtTheSourcesTiming) {
  for (const Rate& rate : kRates) {
    SCOPED_TRACE(nameOf(rate));
    const auto clip = folder / "clip.mp4";
    std::filesystem::remove(clip);
    ASSERT_TRUE(media_test::makeNumberedClip(clip, rate.name, kClipSeconds, rate.variable));
    const media_test::NumberedPictures whole = media_test::readNumberedPictures(clip);
    ASSERT_EQ(whole.numbers, upTo(whole.numbers.size()));
    const auto source = platform::EditableMovie::openEditableVideo(clip);
    ASSERT_NE(source, nullptr);

    std::vector<int> numbers;
    std::vector<double> times;  // in the source, from the parts' starts
    const auto shelf = std::make_shared<platform::DecoderShelf>();
    for (const auto& [start, length] : timeParts(source->Duration())) {
      SCOPED_TRACE(start);
      const media_test::NumberedPictures part = cut(*source, start, length, "mpg4", ".mp4", shelf);
      ASSERT_FALSE(part.numbers.empty());
      EXPECT_NEAR(part.pictureSeconds, part.soundSeconds, 1 / rate.fps);
      if (!rate.variable) {
        // The source's own rate, exactly.
        EXPECT_EQ(part.rateNum * whole.rateDen, whole.rateNum * part.rateDen);
      }
      const double firstAt = whole.times[static_cast<std::size_t>(part.numbers.front())];
      // The sound runs from the first picture to the next part's first.
      const auto after = static_cast<std::size_t>(part.numbers.back()) + 1;
      const double endAt = after < whole.times.size() ? whole.times[after] : source->Duration();
      EXPECT_NEAR(part.soundSeconds, endAt - firstAt, 0.001);
      for (std::size_t i = 0; i < part.numbers.size(); ++i) {
        numbers.push_back(part.numbers[i]);
        times.push_back(firstAt + part.times[i]);
      }
    }
    EXPECT_EQ(numbers, whole.numbers);
    // The pictures keep their spacing, gaps of a variable rate included.
    ASSERT_EQ(times.size(), whole.times.size());
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], whole.times[i], 0.001);
  }
}

TEST_F(FrameRates, MarkerPartsStartOnTheirInPointPicture) {
  for (const Rate& rate : kRates) {
    SCOPED_TRACE(nameOf(rate));
    const auto clip = folder / "clip.mp4";
    std::filesystem::remove(clip);
    ASSERT_TRUE(media_test::makeNumberedClip(clip, rate.name, kClipSeconds, rate.variable));
    const media_test::NumberedPictures whole = media_test::readNumberedPictures(clip);
    const auto source = platform::EditableMovie::openEditableVideo(clip);
    ASSERT_NE(source, nullptr);
    // In-points as the marker list holds them: the picture's time to 1/100 s.
    for (const int picture : {1, 17, 31}) {
      SCOPED_TRACE(picture);
      const double in = std::round(whole.times[static_cast<std::size_t>(picture)] * 100) / 100;
      const media_test::NumberedPictures part = cut(*source, in, 0.5, "MooV", ".mov");
      ASSERT_FALSE(part.numbers.empty());
      EXPECT_EQ(part.numbers.front(), picture);
    }
  }
}

TEST_F(FrameRates, DvChangesRateOnlyAsTheStandardAsks) {
  // The DV standard's own rates pass unchanged, and their multiples keep every
  // n-th picture; others go to the nearer standard. Either way the parts hold
  // what one whole export holds, whatever the cuts.
  const struct {
    Rate rate;
    int dvRateNum, dvRateDen;
    int keepsEvery;  // 0: a rate no standard divides
  } cases[] = {
      {kRates[2], 25, 1, 1},           {kRates[3], 30000, 1001, 1},
      {kRates[4], 30000, 1001, 0},     {kRates[1], 25, 1, 0},
      {kRates[5], 25, 1, 2},           {kRates[6], 30000, 1001, 2},
      {{"100", 100, false}, 25, 1, 4}, {{"120000/1001", 120000.0 / 1001, false}, 30000, 1001, 4},
  };
  for (const auto& [rate, dvRateNum, dvRateDen, keepsEvery] : cases) {
    SCOPED_TRACE(nameOf(rate));
    const auto clip = folder / "clip.mp4";
    std::filesystem::remove(clip);
    ASSERT_TRUE(media_test::makeNumberedClip(clip, rate.name, kClipSeconds));
    const media_test::NumberedPictures whole = media_test::readNumberedPictures(clip);
    const auto source = platform::EditableMovie::openEditableVideo(clip);
    ASSERT_NE(source, nullptr);
    const media_test::NumberedPictures converted =
        cut(*source, 0, source->Duration(), "dvc!", ".dv");
    EXPECT_EQ(converted.rateNum * dvRateDen, dvRateNum * converted.rateDen);
    if (keepsEvery > 0) {
      // Evenly: each DV frame shows the last picture up to half a frame after it.
      std::vector<int> kept;
      for (std::size_t i = keepsEvery / 2; i < whole.numbers.size(); i += keepsEvery)
        kept.push_back(whole.numbers[i]);
      EXPECT_EQ(converted.numbers, kept);
    }

    std::vector<int> numbers;
    const auto shelf = std::make_shared<platform::DecoderShelf>();
    for (const auto& [start, length] : timeParts(source->Duration())) {
      SCOPED_TRACE(start);
      const media_test::NumberedPictures part = cut(*source, start, length, "dvc!", ".dv", shelf);
      const double dvFrame = 1 / (static_cast<double>(part.rateNum) / part.rateDen);
      EXPECT_NEAR(part.pictureSeconds, length, dvFrame);
      // DV sound lasts at least as long as the pictures.
      EXPECT_GE(part.soundSeconds + 0.001, part.pictureSeconds);
      numbers.insert(numbers.end(), part.numbers.begin(), part.numbers.end());
    }
    EXPECT_EQ(numbers, converted.numbers);
  }
}

}  // namespace
