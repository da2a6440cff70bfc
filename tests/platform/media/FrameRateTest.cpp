// Every source picture in exactly one part at the usual frame rates and at a
// variable rate, with each part's sound and pictures equally long.
#include "NumberedClips.h"
#include "VideoClips.h"
#include "platform/media/DecoderShelf.h"
#include "platform/media/EditableMovie.h"
#include "platform/media/MovieExporter.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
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
std::vector<std::pair<double, double>> timeParts(double duration, double partSeconds) {
  std::vector<std::pair<double, double>> parts;
  const int count = static_cast<int>(std::ceil(duration / partSeconds));
  for (int j = 0; j < count; ++j) {
    const double start = partSeconds * j;
    parts.push_back({start, j == count - 1 ? duration - start : partSeconds});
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

  // Splits the clip by time into MPEG-4 parts as a split does, each part's
  // sound as long as its pictures (within a frame of the source's rate) and
  // running from its first picture to the next part's first; the pictures of
  // the parts in order, with their times in the source.
  media_test::NumberedPictures splitByTime(const std::filesystem::path& clip, double partSeconds,
                                           double fps, std::vector<double>* partStarts = nullptr) {
    const auto source = platform::EditableMovie::openEditableVideo(clip);
    EXPECT_NE(source, nullptr);
    if (!source) return {};
    const media_test::NumberedPictures whole = media_test::readNumberedPictures(clip);
    media_test::NumberedPictures parts;
    const auto shelf = std::make_shared<platform::DecoderShelf>();
    for (const auto& [start, length] : timeParts(source->Duration(), partSeconds)) {
      SCOPED_TRACE(start);
      const media_test::NumberedPictures part = cut(*source, start, length, "mpg4", ".mp4", shelf);
      EXPECT_FALSE(part.numbers.empty());
      if (part.numbers.empty()) return {};
      EXPECT_NEAR(part.pictureSeconds, part.soundSeconds, 1 / fps);
      // Where the part's first picture and the picture after its last stand in the source.
      const auto indexOf = [&whole](int number) {
        return static_cast<std::size_t>(
            std::find(whole.numbers.begin(), whole.numbers.end(), number) - whole.numbers.begin());
      };
      const std::size_t first = indexOf(part.numbers.front());
      const std::size_t after = indexOf(part.numbers.back()) + 1;
      EXPECT_LE(after, whole.times.size());
      if (after > whole.times.size()) return {};
      const double firstAt = whole.times[first];
      const double endAt = after < whole.times.size() ? whole.times[after] : source->Duration();
      EXPECT_NEAR(part.soundSeconds, endAt - firstAt, 0.001);
      if (partStarts != nullptr) partStarts->push_back(firstAt);
      parts.rateNum = part.rateNum;
      parts.rateDen = part.rateDen;
      for (std::size_t i = 0; i < part.numbers.size(); ++i) {
        parts.numbers.push_back(part.numbers[i]);
        parts.times.push_back(firstAt + part.times[i]);
      }
    }
    return parts;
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

    const media_test::NumberedPictures parts = splitByTime(clip, kPartSeconds, rate.fps);
    if (!rate.variable) {
      // The source's own rate, exactly.
      EXPECT_EQ(parts.rateNum * whole.rateDen, whole.rateNum * parts.rateDen);
    }
    EXPECT_EQ(parts.numbers, whole.numbers);
    // The pictures keep their spacing, gaps of a variable rate included.
    ASSERT_EQ(parts.times.size(), whole.times.size());
    for (std::size_t i = 0; i < parts.times.size(); ++i)
      EXPECT_NEAR(parts.times[i], whole.times[i], 0.001);
  }
}

TEST_F(FrameRates, VariableRatePicturesOnACutBeginItsPartWhateverTheTimeScale) {
  // Pictures 1/60 s before and exactly at every half second, long gaps
  // between: the average rate's half frame would reach over the cut.
  constexpr double kCutSeconds = 0.5;
  const struct {
    const char* name;
    std::vector<std::string> muxing;
  } timeScales[] = {
      {"clip.mp4", {}},
      {"clip.mp4", {"-video_track_timescale", "90000"}},
      {"clip.mp4", {"-video_track_timescale", "1000"}},
      {"clip.mov", {}},
  };
  for (const auto& [name, muxing] : timeScales) {
    SCOPED_TRACE(testing::Message() << name << " " << (muxing.empty() ? "" : muxing.back()));
    const auto clip = folder / name;
    std::filesystem::remove(clip);
    ASSERT_TRUE(media_test::makeGappedClip(clip, 3.0, muxing));
    const media_test::NumberedPictures whole = media_test::readNumberedPictures(clip);
    ASSERT_EQ(whole.numbers.size(), 36u);

    std::vector<double> partStarts;
    const media_test::NumberedPictures parts = splitByTime(clip, kCutSeconds, 60, &partStarts);
    // Every picture once, the last one included.
    EXPECT_EQ(parts.numbers, whole.numbers);
    ASSERT_EQ(partStarts.size(), 6u);
    for (std::size_t j = 0; j < partStarts.size(); ++j)
      EXPECT_NEAR(partStarts[j], kCutSeconds * static_cast<double>(j), 0.001) << "part " << j + 1;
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
    for (const auto& [start, length] : timeParts(source->Duration(), kPartSeconds)) {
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
