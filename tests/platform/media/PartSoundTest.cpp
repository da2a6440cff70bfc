// The sound of movie parts cut where pictures do not fall on the cut times:
// each part's sound starts with its first picture and meets the next part's
// without a gap or a repeat. The sources' sound is a chirp, whose pitch keeps
// rising, so where a stretch of a part's sound lies in the source is found by
// cross-correlation.
#include "ClipDecoders.h"
#include "NumberedClips.h"
#include "VideoClips.h"
#include "platform/media/DecoderShelf.h"
#include "platform/media/EditableMovie.h"
#include "platform/media/MovieExporter.h"
#include "platform/media/PictureEncoderCarry.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace {

using Stretch = platform::PictureEncoderCarry::Stretch;
using test_support::ScratchFolder;

constexpr double kClipSeconds = 3;
constexpr double kTolerance = 0.0001;  // seconds

struct Sound {
  std::vector<float> samples;  // mono
  int rate = 0;
  double statedSeconds = 0;  // as the container states it, else the samples'
};

// A file's sound, decoded as players hear it (the coder's priming dropped)
// and mixed to mono at its own rate.
Sound soundOf(const std::filesystem::path& path) {
  Sound sound;
  AVFormatContext* raw = nullptr;
  if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0) return sound;
  std::unique_ptr<AVFormatContext, media_test::FormatCloser> context(raw);
  if (avformat_find_stream_info(context.get(), nullptr) < 0) return sound;
  const int audio = av_find_best_stream(context.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (audio < 0) return sound;
  const AVStream& stream = *context->streams[audio];
  auto decoder = media_test::decoderFor(stream);
  if (!decoder) return sound;
  sound.rate = decoder->sample_rate;

  SwrContext* mixer = nullptr;
  AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
  std::unique_ptr<AVPacket, media_test::PacketFreer> packet(av_packet_alloc());
  std::unique_ptr<AVFrame, media_test::FrameFreer> frame(av_frame_alloc());
  const auto drain = [&] {
    while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
      if (mixer == nullptr) {
        swr_alloc_set_opts2(&mixer, &mono, AV_SAMPLE_FMT_FLT, frame->sample_rate, &frame->ch_layout,
                            static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0,
                            nullptr);
        swr_init(mixer);
      }
      const std::size_t at = sound.samples.size();
      sound.samples.resize(at + static_cast<std::size_t>(frame->nb_samples));
      auto* out = reinterpret_cast<uint8_t*>(sound.samples.data() + at);
      const int got =
          swr_convert(mixer, &out, frame->nb_samples,
                      const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
      sound.samples.resize(at + static_cast<std::size_t>(std::max(got, 0)));
      av_frame_unref(frame.get());
    }
  };
  while (av_read_frame(context.get(), packet.get()) >= 0) {
    if (packet->stream_index == audio) {
      avcodec_send_packet(decoder.get(), packet.get());
      drain();
    }
    av_packet_unref(packet.get());
  }
  avcodec_send_packet(decoder.get(), nullptr);
  drain();
  swr_free(&mixer);
  sound.statedSeconds = stream.duration > 0
                            ? static_cast<double>(stream.duration) * av_q2d(stream.time_base)
                            : static_cast<double>(sound.samples.size()) / sound.rate;
  return sound;
}

// The source time at which the start of a part's sound lies in the source:
// the lag within `around` +- 60 ms where the part's first 100 ms match best.
double foundAt(const Sound& source, const Sound& part, double around) {
  const auto length = static_cast<std::size_t>(0.1 * part.rate);
  if (part.samples.size() < length || part.rate != source.rate) return -1;
  const auto reach = static_cast<long>(0.06 * source.rate);
  const auto centre = std::lround(around * source.rate);
  double best = -2;
  long bestLag = -1;
  for (long lag = std::max(0L, centre - reach); lag <= centre + reach; ++lag) {
    if (static_cast<std::size_t>(lag) + length > source.samples.size()) break;
    double dot = 0, partEnergy = 0, sourceEnergy = 0;
    for (std::size_t i = 0; i < length; ++i) {
      const double a = part.samples[i];
      const double b = source.samples[static_cast<std::size_t>(lag) + i];
      dot += a * b;
      partEnergy += a * a;
      sourceEnergy += b * b;
    }
    const double match = dot / std::sqrt(partEnergy * sourceEnergy + 1e-12);
    if (match > best) {
      best = match;
      bestLag = lag;
    }
  }
  EXPECT_GT(best, 0.9) << "the part's sound is not the source's near " << around;
  return static_cast<double>(bestLag) / source.rate;
}

// The time of the first frame of a constant rate whose time plus half a
// frame lies after `start`: where a DV part cut at `start` begins.
double frameAfter(double start, double frameSeconds) {
  auto frame = static_cast<long>(std::floor(start / frameSeconds - 0.5));
  while ((static_cast<double>(frame) + 0.5) * frameSeconds <= start) ++frame;
  return static_cast<double>(frame) * frameSeconds;
}

class PartSound : public testing::Test {
 protected:
  // Cuts the parts one after another as a split does: shared decoders, the
  // picture encoder carried on to a part that continues the one before.
  std::vector<std::filesystem::path> cutParts(const std::filesystem::path& clip,
                                              const std::vector<Stretch>& parts,
                                              const char* subtype, const char* extension) {
    std::vector<std::filesystem::path> files;
    const auto source = platform::EditableMovie::openEditableVideo(clip);
    EXPECT_NE(source, nullptr);
    if (!source) return files;
    auto shelf = std::make_shared<platform::DecoderShelf>();
    auto carry = std::make_shared<platform::PictureEncoderCarry>();
    for (std::size_t j = 0; j < parts.size(); ++j) {
      const int n = ++made_;
      const auto file = folder / ("part" + std::to_string(n) + extension);
      const auto movie = media_test::partMovie(*source, folder / ("Temp _" + std::to_string(n)),
                                               parts[j].start, parts[j].length);
      EXPECT_NE(movie, nullptr);
      if (!movie) return files;
      platform::MovieExporter exporter;
      exporter.ShareDecoders(shelf);
      exporter.CarryPictureEncoder(carry);
      carry->setNextPart(j + 1 < parts.size() ? std::optional(parts[j + 1]) : std::nullopt);
      EXPECT_TRUE(exporter.OpenExporter(subtype, "appl"));
      EXPECT_TRUE(exporter.ConvertMovieToFile(*movie, file, 0)) << exporter.Lasterror();
      files.push_back(file);
    }
    return files;
  }

  ScratchFolder folder;

 private:
  int made_ = 0;
};

// Parts of one split that meet: a time split every 1.2 s and markers, all
// at times between pictures at every rate asked.
std::vector<std::vector<Stretch>> meetingSplits() {
  std::vector<std::vector<Stretch>> splits(2);
  for (double start = 0; start < kClipSeconds - 1e-9; start += 1.2)
    splits[0].push_back({start, std::min(1.2, kClipSeconds - start)});
  const double markers[] = {0.55, 1.71, 2.62};
  for (std::size_t i = 0; i + 1 < std::size(markers); ++i)
    splits[1].push_back({markers[i], markers[i + 1] - markers[i]});
  return splits;
}

TEST_F(PartSound, SoundStartsWithTheFirstPictureAndPartsMeetSeamlessly) {
  const struct {
    const char* rate;
    bool mono;    // 44.1 kHz mono sound, else 48 kHz stereo
    bool fromDv;  // the source an NTSC DV file
    bool toDv;
  } cases[] = {
      {"24000/1001", false, false, false}, {"24000/1001", false, false, true},
      {"30000/1001", false, false, false}, {"30000/1001", false, false, true},
      {"60000/1001", false, false, false}, {"60000/1001", false, false, true},
      {"30000/1001", true, false, false},  {"30000/1001", false, true, false},
      {"30000/1001", false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rate) + (c.mono ? " mono" : "") + (c.fromDv ? " DV" : "") +
                 (c.toDv ? " to DV" : " to MPEG-4"));
    const std::string sampleRate = c.mono ? "44100" : "48000";
    // From 200 Hz up by 2.5 kHz a second.
    const std::string rising = "0.5*sin(2*PI*(200*t+1250*t*t))";
    const std::string chirp = "aevalsrc='" + rising + (c.mono ? "" : "|" + rising) +
                              "':s=" + sampleRate + ":d=" + std::to_string(kClipSeconds);
    const auto made = folder / "made.mp4";
    std::filesystem::remove(made);
    ASSERT_TRUE(media_test::makeNumberedClip(made, c.rate, kClipSeconds, false, chirp));
    auto clip = made;
    if (c.fromDv) {
      clip = folder / "clip.dv";
      std::filesystem::remove(clip);
      ASSERT_EQ(test_support::runProgram({"ffmpeg", "-nostdin", "-v", "error", "-i", made.string(),
                                          "-vf", "scale=720:480", "-c:v", "dvvideo", "-pix_fmt",
                                          "yuv411p", "-c:a", "pcm_s16le", clip.string()}),
                0);
    }
    const media_test::NumberedPictures whole = media_test::readNumberedPictures(clip);
    const Sound source = soundOf(clip);
    ASSERT_GT(source.samples.size(), 0u);

    for (const std::vector<Stretch>& parts : meetingSplits()) {
      SCOPED_TRACE("from " + std::to_string(parts.front().start));
      const auto files = cutParts(clip, parts, c.toDv ? "dvc!" : "mpg4", c.toDv ? ".dv" : ".mp4");
      ASSERT_EQ(files.size(), parts.size());
      double lastEnd = -1;
      for (std::size_t j = 0; j < files.size(); ++j) {
        SCOPED_TRACE("part " + std::to_string(j + 1));
        // Where the part's pictures start in the source: its first picture's
        // time, or for DV its first frame's on the grid of the DV rate.
        const media_test::NumberedPictures pictures = media_test::readNumberedPictures(files[j]);
        ASSERT_FALSE(pictures.numbers.empty());
        ASSERT_LT(static_cast<std::size_t>(pictures.numbers.front()), whole.times.size());
        const double firstPicture =
            c.toDv ? frameAfter(parts[j].start,
                                static_cast<double>(pictures.rateDen) / pictures.rateNum)
                   : whole.times[static_cast<std::size_t>(pictures.numbers.front())];
        const Sound part = soundOf(files[j]);
        const double start = foundAt(source, part, parts[j].start);
        EXPECT_NEAR(start, firstPicture, kTolerance);
        if (j > 0) {
          EXPECT_NEAR(start, lastEnd, kTolerance) << "at the join";
        }
        lastEnd = start + part.statedSeconds;
      }
    }
  }
}

}  // namespace
