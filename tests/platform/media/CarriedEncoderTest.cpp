// The parts of a split cut with one picture encoder carried from part to
// part: every picture in exactly one part, each part starting at its cut
// picture with a keyframe and its times counted from zero, whatever the next
// part turns out to be.
#include "ClipDecoders.h"
#include "NumberedClips.h"
#include "VideoClips.h"
#include "platform/media/DecoderShelf.h"
#include "platform/media/EditableMovie.h"
#include "platform/media/MovieExporter.h"
#include "platform/media/PictureEncoderCarry.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Stretch = platform::PictureEncoderCarry::Stretch;
using test_support::ScratchFolder;

// The first picture packet of a file in decoding order.
struct FirstPacket {
  bool keyframe = false;
  double seconds = -1;  // its showing time
};

FirstPacket firstPicturePacket(const std::filesystem::path& path) {
  FirstPacket first;
  AVFormatContext* raw = nullptr;
  if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0) return first;
  std::unique_ptr<AVFormatContext, media_test::FormatCloser> context(raw);
  const int video = av_find_best_stream(context.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (video < 0) return first;
  std::unique_ptr<AVPacket, media_test::PacketFreer> packet(av_packet_alloc());
  while (av_read_frame(context.get(), packet.get()) >= 0) {
    if (packet->stream_index == video) {
      first.keyframe = (packet->flags & AV_PKT_FLAG_KEY) != 0;
      first.seconds = static_cast<double>(packet->pts) * av_q2d(context->streams[video]->time_base);
      break;
    }
    av_packet_unref(packet.get());
  }
  return first;
}

class CarriedEncoder : public testing::Test {
 protected:
  // Cuts a part the way a split's parts are cut, sharing decoders and the
  // carry with the parts before it and telling the carry the next part.
  std::filesystem::path cut(const platform::Movie& source, Stretch part,
                            std::optional<Stretch> next, const char* subtype = "mpg4",
                            const char* extension = ".mp4") {
    const int n = ++parts_;
    const auto file = folder / ("part" + std::to_string(n) + extension);
    const auto movie = media_test::partMovie(source, folder / ("Temp _" + std::to_string(n)),
                                             part.start, part.length);
    EXPECT_NE(movie, nullptr);
    if (!movie) return file;
    platform::MovieExporter exporter;
    exporter.ShareDecoders(shelf);
    exporter.CarryPictureEncoder(carry);
    carry->setNextPart(next);
    EXPECT_TRUE(exporter.OpenExporter(subtype, "appl"));
    EXPECT_TRUE(exporter.ConvertMovieToFile(*movie, file, 0)) << exporter.Lasterror();
    return file;
  }

  // Whether a picture at `time` lies after a cut: its time plus half a frame
  // passes the cut. Counted exactly, a picture exactly half a frame before a
  // cut (a 25 fps picture at 2.28 s before a cut at 2.3 s) stays before it.
  static bool after(double time, double fps, double cut) {
    constexpr double kRounding = 1e-9;
    return time + 0.5 / fps > cut + kRounding;
  }

  // The pictures of the source whose time plus half a frame lies in (start, end].
  static std::vector<int> picturesIn(const media_test::NumberedPictures& whole, double fps,
                                     Stretch part) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < whole.times.size(); ++i) {
      const double time = whole.times[i];
      if (after(time, fps, part.start) && !after(time, fps, part.start + part.length))
        numbers.push_back(whole.numbers[i]);
    }
    return numbers;
  }

  // Where the pictures of a stretch lie in the source: from its first
  // picture to the first picture after it (the source's end when none).
  static double spanSeconds(const media_test::NumberedPictures& whole, double fps, Stretch part,
                            double sourceSeconds) {
    const auto firstAfter = [&](double at) {
      for (const double time : whole.times)
        if (after(time, fps, at)) return time;
      return sourceSeconds;
    };
    return firstAfter(part.start + part.length) - firstAfter(part.start);
  }

  // A part as it must be: the pictures of its stretch, shown from time zero,
  // decodable from its first packet on, its sound as long as its pictures' span.
  static void expectExact(const std::filesystem::path& file, const std::vector<int>& pictures,
                          double fps, double length, double soundLength) {
    const media_test::NumberedPictures part = media_test::readNumberedPictures(file);
    EXPECT_EQ(part.numbers, pictures);
    EXPECT_NEAR(part.pictureSeconds, length, 1 / fps);
    EXPECT_NEAR(part.soundSeconds, soundLength, 0.001);
    const FirstPacket first = firstPicturePacket(file);
    EXPECT_TRUE(first.keyframe);
    EXPECT_NEAR(first.seconds, 0, 0.5 / fps);
  }

  ScratchFolder folder;
  std::shared_ptr<platform::DecoderShelf> shelf = std::make_shared<platform::DecoderShelf>();
  std::shared_ptr<platform::PictureEncoderCarry> carry =
      std::make_shared<platform::PictureEncoderCarry>();

 private:
  int parts_ = 0;
};

TEST_F(CarriedEncoder, TimeSplitPartsGoOnWithOneEncoderAndStayExact) {
  constexpr double kClipSeconds = 7;
  constexpr double kPartSeconds = 2.3;  // no whole number of frames; the last one lasts 0.1 s
  const struct {
    const char* rate;
    double fps;
    const char* subtype;
    const char* extension;
  } cases[] = {
      {"25", 25, "mpg4", ".mp4"},
      {"30000/1001", 30000.0 / 1001, "mpg4", ".mp4"},
      {"30000/1001", 30000.0 / 1001, "M4V", ".m4v"},
      {"25", 25, "MooV", ".mov"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rate) + c.extension);
    const auto clip = folder / "clip.mp4";
    std::filesystem::remove(clip);
    ASSERT_TRUE(media_test::makeNumberedClip(clip, c.rate, kClipSeconds));
    const media_test::NumberedPictures whole = media_test::readNumberedPictures(clip);
    const auto source = platform::EditableMovie::openEditableVideo(clip);
    ASSERT_NE(source, nullptr);

    std::vector<Stretch> parts;
    for (double start = 0; start < source->Duration() - 1e-9; start += kPartSeconds)
      parts.push_back({start, std::min(kPartSeconds, source->Duration() - start)});
    ASSERT_EQ(parts.size(), 4u);
    // The last part is in the encoder whole before the third part's last
    // packet is out: it gets all its packets from there.
    const bool carriedAfter[] = {true, true, true, false};
    std::vector<int> numbers;
    for (std::size_t j = 0; j < parts.size(); ++j) {
      SCOPED_TRACE(j + 1);
      const std::optional<Stretch> next =
          j + 1 < parts.size() ? std::optional(parts[j + 1]) : std::nullopt;
      const auto file = cut(*source, parts[j], next, c.subtype, c.extension);
      EXPECT_EQ(carry->holdsEncoder(), carriedAfter[j]);
      const std::vector<int> pictures = picturesIn(whole, c.fps, parts[j]);
      ASSERT_FALSE(pictures.empty());
      expectExact(file, pictures, c.fps, parts[j].length,
                  spanSeconds(whole, c.fps, parts[j], source->Duration()));
      numbers.insert(numbers.end(), pictures.begin(), pictures.end());
    }
    EXPECT_EQ(numbers, whole.numbers);
  }
}

TEST_F(CarriedEncoder, ANextPartThatDoesNotContinueGetsAnEncoderOfItsOwn) {
  constexpr double kFps = 30000.0 / 1001;
  const auto clip = folder / "clip.mp4";
  ASSERT_TRUE(media_test::makeNumberedClip(clip, "30000/1001", 8));
  const media_test::NumberedPictures whole = media_test::readNumberedPictures(clip);
  const auto source = platform::EditableMovie::openEditableVideo(clip);
  ASSERT_NE(source, nullptr);

  const Stretch first{1, 2.5};
  const struct {
    const char* name;
    std::optional<Stretch> planned;  // what the first part is told comes next
    Stretch second;                  // what comes
    bool carried;                    // whether the first part carries its encoder on
  } cases[] = {
      {"continues", Stretch{3.5, 2}, Stretch{3.5, 2}, true},
      {"overlaps", Stretch{3.5, 2}, Stretch{3, 2}, true},
      {"starts later", Stretch{3.5, 2}, Stretch{3.5 + 1 / kFps, 2}, true},
      {"ends sooner", Stretch{3.5, 2}, Stretch{3.5, 1.5}, true},
      {"gap", Stretch{4, 2}, Stretch{4, 2}, false},
      {"last", std::nullopt, Stretch{3.5, 2}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    carry = std::make_shared<platform::PictureEncoderCarry>();
    const auto firstFile = cut(*source, first, c.planned);
    EXPECT_EQ(carry->holdsEncoder(), c.carried);
    expectExact(firstFile, picturesIn(whole, kFps, first), kFps, first.length,
                spanSeconds(whole, kFps, first, source->Duration()));
    const auto secondFile = cut(*source, c.second, std::nullopt);
    expectExact(secondFile, picturesIn(whole, kFps, c.second), kFps, c.second.length,
                spanSeconds(whole, kFps, c.second, source->Duration()));
  }
}

}  // namespace
