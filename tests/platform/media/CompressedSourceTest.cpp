// WAV and AIFF-C sources whose samples are compressed open with exact frames
// and split into parts that join into one whole decode of the source.
#include "platform/media/EditableMovie.h"
#include "platform/media/ExactSoundReader.h"
#include "platform/media/Movie.h"
#include "platform/media/SoundLevels.h"
#include "platform/media/TrackSampleReader.h"

#include "SplitRoad.h"
#include "TestNames.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace {

using media_test::PartShape;
using media_test::PartType;
using test_support::ScratchFolder;

struct CodecCase {
  const char* codec;  // FFmpeg's encoder
  const char* file;   // its extension picks the container
  int sampleRate;
  int channels;
};

// Two tones under noise: every sample differs from its neighbours, so a part
// shifted by a frame cannot match.
constexpr const char* kTonesUnderNoise =
    "0.5*sin(2*PI*440*t)+0.2*random(0)|0.4*sin(2*PI*660*t)+0.2*random(1)";

// The sound (aevalsrc expressions), 2.5 s unless told, in the case's codec.
void encode(const CodecCase& c, const std::filesystem::path& path, double seconds = 2.5,
            const std::string& sound = kTonesUnderNoise) {
  const std::vector<std::string> argv = {"ffmpeg",
                                         "-nostdin",
                                         "-loglevel",
                                         "error",
                                         "-f",
                                         "lavfi",
                                         "-i",
                                         "aevalsrc=exprs='" + sound +
                                             "':s=" + std::to_string(c.sampleRate) +
                                             ":d=" + std::to_string(seconds),
                                         "-ac",
                                         std::to_string(c.channels),
                                         "-c:a",
                                         c.codec,
                                         path.string()};
  ASSERT_EQ(test_support::runProgram(argv), 0) << c.codec;
}

// What FFmpeg itself decodes from the file, as interleaved 16-bit samples.
std::vector<std::int16_t> ffmpegDecode(const std::filesystem::path& path) {
  const std::filesystem::path raw = path.string() + ".raw";
  EXPECT_EQ(
      test_support::runProgram({"ffmpeg", "-nostdin", "-loglevel", "error", "-i", path.string(),
                                "-f", "s16le", "-c:a", "pcm_s16le", raw.string()}),
      0);
  const std::string bytes = test_support::readBytes(raw);
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// The parts' samples one after another.
std::vector<std::int16_t> joined(const std::vector<std::filesystem::path>& parts) {
  std::vector<std::int16_t> all;
  for (const auto& part : parts) {
    const auto data = test_support::readSound(part);
    all.insert(all.end(), data.samples.begin(), data.samples.end());
  }
  return all;
}

std::int64_t framesOf(const std::filesystem::path& part) {
  return test_support::readSound(part).frames();
}

// The samples of track frames [first, first + count) that differ from
// FFmpeg's decode; -1 when they cannot be read.
std::int64_t samplesOffDecode(platform::TrackSampleReader& reader, std::int64_t first,
                              std::int64_t count, const std::vector<std::int16_t>& decoded,
                              int channels) {
  std::vector<float> samples;
  if (!reader.read(first, count, samples)) return -1;
  std::int64_t wrong = 0;
  for (std::size_t i = 0; i < samples.size(); ++i)
    wrong += std::lround(samples[i] * 32768.0f) !=
             decoded[static_cast<std::size_t>(first * channels) + i];
  return wrong;
}

class CompressedSource : public testing::TestWithParam<CodecCase> {};

TEST_P(CompressedSource, SplitsIntoPartsThatJoinIntoOneWholeDecode) {
  const CodecCase& c = GetParam();
  ScratchFolder folder;
  const auto source = folder / c.file;
  encode(c, source);
  const std::vector<std::int16_t> decoded = ffmpegDecode(source);
  const auto decodedFrames = static_cast<std::int64_t>(decoded.size()) / c.channels;
  ASSERT_GE(decodedFrames, c.sampleRate * 5 / 2);

  const auto movie = platform::EditableMovie::openEditable(source);
  ASSERT_NE(movie, nullptr);
  const platform::MovieTrack* track = movie->SoundTrack(1);
  ASSERT_NE(track, nullptr);
  EXPECT_TRUE(track->frameAccurate());
  EXPECT_EQ(track->SampleRate(), c.sampleRate);
  EXPECT_EQ(track->Channels(), c.channels);
  EXPECT_EQ(track->Frames(), decodedFrames);

  // Parts of one second at the source's own shape: every frame as decoded.
  std::filesystem::create_directories(folder / "own");
  const auto own = media_test::timeSplit(source, 1.0, PartType::Wav, folder / "own", folder.path(),
                                         PartShape{c.sampleRate, c.channels});
  ASSERT_EQ(own.size(), 3u);
  EXPECT_EQ(framesOf(own[0]), c.sampleRate);
  EXPECT_EQ(framesOf(own[1]), c.sampleRate);
  EXPECT_EQ(framesOf(own[2]), decodedFrames - 2 * c.sampleRate);
  EXPECT_TRUE(joined(own) == decoded);

  // The cutter's 44.1 kHz stereo parts join into the whole source converted at once.
  std::filesystem::create_directories(folder / "cd");
  const auto cd = media_test::timeSplit(source, 1.0, PartType::Aiff, folder / "cd", folder.path());
  ASSERT_EQ(cd.size(), 3u);
  EXPECT_EQ(framesOf(cd[0]), 44100);
  EXPECT_EQ(framesOf(cd[1]), 44100);
  ASSERT_EQ(media_test::cutPart(*movie, folder / "whole.qel", 0, movie->Duration(),
                                folder / "whole.aiff", PartType::Aiff),
            0);
  EXPECT_EQ(framesOf(folder / "whole.aiff"), 88200 + framesOf(cd[2]));
  EXPECT_TRUE(joined(cd) == test_support::readSound(folder / "whole.aiff").samples);
}

INSTANTIATE_TEST_SUITE_P(Codecs, CompressedSource,
                         testing::Values(CodecCase{"pcm_mulaw", "mulaw8k.wav", 8000, 1},
                                         CodecCase{"pcm_mulaw", "mulaw44k.wav", 44100, 2},
                                         CodecCase{"pcm_alaw", "alaw8k.wav", 8000, 1},
                                         CodecCase{"pcm_alaw", "alaw44k.wav", 44100, 2},
                                         CodecCase{"adpcm_ima_wav", "ima8k.wav", 8000, 1},
                                         CodecCase{"adpcm_ima_wav", "ima44k.wav", 44100, 2},
                                         CodecCase{"adpcm_ms", "msadpcm8k.wav", 8000, 1},
                                         CodecCase{"adpcm_ms", "msadpcm44k.wav", 44100, 2},
                                         CodecCase{"libgsm_ms", "gsm8k.wav", 8000, 1},
                                         CodecCase{"pcm_mulaw", "mulaw8k.aifc", 8000, 1},
                                         CodecCase{"pcm_mulaw", "mulaw44k.aifc", 44100, 2},
                                         CodecCase{"pcm_alaw", "alaw8k.aifc", 8000, 1},
                                         CodecCase{"pcm_alaw", "alaw44k.aifc", 44100, 2},
                                         CodecCase{"adpcm_ima_qt", "ima4_8k.aifc", 8000, 1},
                                         CodecCase{"adpcm_ima_qt", "ima4_44k.aifc", 44100, 2}),
                         [](const auto& info) { return media_test::testNameOf(info.param.file); });

// The player and the silence finder read any stretch, forwards and back: a
// codec whose blocks decode alone and one whose decoder carries its state
// from block to block.
TEST(CompressedSourceReading, AnyStretchIsWhatTheWholeDecodeHoldsThere) {
  for (const CodecCase& c : {CodecCase{"adpcm_ima_wav", "ima.wav", 44100, 2},
                             CodecCase{"adpcm_ima_qt", "ima4.aifc", 44100, 2},
                             CodecCase{"libgsm_ms", "gsm.wav", 8000, 1}}) {
    SCOPED_TRACE(c.file);
    ScratchFolder folder;
    const auto source = folder / c.file;
    encode(c, source);
    const std::vector<std::int16_t> decoded = ffmpegDecode(source);
    const std::shared_ptr<const platform::Movie> movie =
        platform::EditableMovie::openEditable(source);
    ASSERT_NE(movie, nullptr);
    auto reader = platform::TrackSampleReader::open(movie, 1);
    ASSERT_NE(reader, nullptr);
    for (const double at : {1.3, 0.2, 2.1, 0.0}) {
      const auto first = static_cast<std::int64_t>(at * c.sampleRate);
      EXPECT_EQ(samplesOffDecode(*reader, first, c.sampleRate / 4, decoded, c.channels), 0) << at;
    }
  }
}

// The meter reads the decoded sound: a level is 0 exactly where every
// metered channel decodes to digital silence, which for A-law, with no code
// for 0, is its quietest value (8 as 16 bits). Each source has a digital gap.
TEST(CompressedSourceReading, TheMeterReadsSilenceExactlyWhereTheDecodeIsSilent) {
  const std::string gap = "*not(between(t,0.5,1))";
  const std::string sound =
      "(0.5*sin(2*PI*440*t)+0.2*random(0))" + gap + "|(0.4*sin(2*PI*660*t)+0.2*random(1))" + gap;
  for (const CodecCase& c :
       {CodecCase{"pcm_mulaw", "mulaw.wav", 8000, 1}, CodecCase{"pcm_alaw", "alaw.wav", 8000, 2},
        CodecCase{"pcm_alaw", "alaw.aifc", 44100, 1},
        CodecCase{"adpcm_ima_wav", "ima.wav", 44100, 2},
        CodecCase{"adpcm_ms", "msadpcm.wav", 8000, 1},
        CodecCase{"adpcm_ima_qt", "ima4.aifc", 44100, 2}}) {
    SCOPED_TRACE(c.file);
    ScratchFolder folder;
    const auto source = folder / c.file;
    encode(c, source, 1.5, sound);
    const std::vector<std::int16_t> decoded = ffmpegDecode(source);
    const int silence = std::string(c.codec) == "pcm_alaw" ? 8 : 0;
    auto levels = platform::SoundLevels::open(platform::EditableMovie::openEditable(source), 1);
    ASSERT_NE(levels, nullptr);
    std::vector<std::uint8_t> frameLevels;
    ASSERT_TRUE(levels->frameLevels(0, levels->frameCount(), frameLevels));
    ASSERT_EQ(frameLevels.size() * c.channels, decoded.size());
    std::size_t silentFrames = 0;
    for (std::size_t frame = 0; frame < frameLevels.size(); ++frame) {
      bool silent = true;
      for (int channel = 0; channel < c.channels; ++channel)
        silent = silent && std::abs(decoded[frame * c.channels + channel]) <= silence;
      ASSERT_EQ(frameLevels[frame] == 0, silent) << frame;
      silentFrames += silent;
    }
    // Most of the half-second gap; coders take a moment to settle into it.
    EXPECT_GT(silentFrames, static_cast<std::size_t>(c.sampleRate) * 4 / 10);
  }
}

// A decoder that carries its state decodes on over a long way ahead, far
// past the frames it keeps behind the reading position.
TEST(CompressedSourceReading, ALongWayAheadIsWhatTheWholeDecodeHoldsThere) {
  for (const CodecCase& c : {CodecCase{"adpcm_ima_qt", "ima4.aifc", 44100, 2},
                             CodecCase{"libgsm_ms", "gsm.wav", 8000, 1}}) {
    SCOPED_TRACE(c.file);
    ScratchFolder folder;
    const auto source = folder / c.file;
    encode(c, source, 20);
    const std::vector<std::int16_t> decoded = ffmpegDecode(source);
    const std::shared_ptr<const platform::Movie> movie =
        platform::EditableMovie::openEditable(source);
    ASSERT_NE(movie, nullptr);
    auto reader = platform::TrackSampleReader::open(movie, 1);
    ASSERT_NE(reader, nullptr);
    for (const double at : {0.1, 19.0}) {
      const auto first = static_cast<std::int64_t>(at * c.sampleRate);
      EXPECT_EQ(samplesOffDecode(*reader, first, 1000, decoded, c.channels), 0) << at;
    }
  }
}

// Whether the track plays exactly `expected`, interleaved 16-bit frames.
void expectPlays(const std::filesystem::path& source, const std::vector<std::int16_t>& expected,
                 int channels) {
  const std::shared_ptr<const platform::Movie> movie =
      platform::EditableMovie::openEditable(source);
  ASSERT_NE(movie, nullptr);
  const auto frames = static_cast<std::int64_t>(expected.size()) / channels;
  ASSERT_EQ(movie->Track(1)->Frames(), frames);
  auto reader = platform::TrackSampleReader::open(movie, 1);
  EXPECT_EQ(samplesOffDecode(*reader, 0, frames, expected, channels), 0);
}

// SoX pads the last block and counts the frames it wrote in the fact chunk:
// that count is the length, and the last part ends there.
TEST(CompressedSourceReading, TheFactChunkCountsAPaddedLastBlockOut) {
  ScratchFolder folder;
  const auto pcm = folder / "source.wav";
  encode({"pcm_s16le", "source.wav", 8000, 1}, pcm, 15.37);
  const std::int64_t written = 122960;
  for (const char* coding : {"gsm-full-rate", "ima-adpcm", "ms-adpcm"}) {
    SCOPED_TRACE(coding);
    const auto source = folder / (std::string(coding) + ".wav");
    ASSERT_EQ(test_support::runProgram({"sox", pcm.string(), "-e", coding, source.string()}), 0);
    std::vector<std::int16_t> decoded = ffmpegDecode(source);
    ASSERT_GT(static_cast<std::int64_t>(decoded.size()), written);
    decoded.resize(written);
    expectPlays(source, decoded, 1);
    // A read past the end stops at the length, not at the padding's end.
    const auto reader = platform::openExactSoundReader(source);
    ASSERT_TRUE(reader && reader->seek(written - 10));
    std::vector<float> rest(1000);
    EXPECT_EQ(reader->readFloat(rest.data(), 1000), 10);
    const auto out = folder / coding;
    std::filesystem::create_directories(out);
    const auto parts =
        media_test::timeSplit(source, 5.0, PartType::Wav, out, folder.path(), PartShape{8000, 1});
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(framesOf(parts[3]), written - 3 * 40000);
  }
}

// A file cut off within its last block plays the frames that block still
// holds, as FFmpeg decodes them.
TEST(CompressedSourceReading, ALastBlockCutShortPlaysWhatItHolds) {
  for (const CodecCase& c : {CodecCase{"adpcm_ima_wav", "ima.wav", 44100, 2},
                             CodecCase{"adpcm_ms", "msadpcm.wav", 8000, 1}}) {
    SCOPED_TRACE(c.file);
    ScratchFolder folder;
    const auto whole = folder / c.file;
    encode(c, whole);
    const std::string bytes = test_support::readBytes(whole);
    const auto source = folder / (std::string("cut ") + c.file);
    test_support::writeBytes(source, bytes.substr(0, bytes.size() - 300));
    const std::vector<std::int16_t> decoded = ffmpegDecode(source);
    ASSERT_LT(decoded.size(), ffmpegDecode(whole).size());
    expectPlays(source, decoded, c.channels);
  }
}

// A 5.1 source, each channel a tone of its own at -3 dBFS, mixed down to the
// cutter's stereo parts by the standard downmix (centre and surrounds at
// -3 dB, LFE left out), scaled so that no sum of channels can clip.
TEST(CompressedSourceReading, SixChannelsMixDownToStereoWithoutClipping) {
  constexpr std::array<double, 6> kTones = {200, 300, 500, 70, 700, 1100};  // FL FR FC LFE BL BR
  constexpr double kLevel = 0.70710678;
  std::string sound;
  for (const double tone : kTones)
    sound += (sound.empty() ? "" : "|") + std::to_string(kLevel) + "*sin(2*PI*" +
             std::to_string(tone) + "*t)";
  const double scale = 1 / (1 + 2 * std::numbers::sqrt2 / 2);
  const double side = scale * std::numbers::sqrt2 / 2;
  // Each tone's share in the left and the right part channel.
  constexpr std::array<std::array<int, 2>, 6> kPlace = {
      {{1, 0}, {0, 1}, {2, 2}, {0, 0}, {2, 0}, {0, 2}}};
  const std::array<double, 3> kShare = {0, scale, side};
  for (const CodecCase& c : {CodecCase{"pcm_mulaw", "surround.wav", 44100, 6},
                             CodecCase{"pcm_alaw", "surround.aifc", 48000, 6}}) {
    SCOPED_TRACE(c.file);
    ScratchFolder folder;
    const auto source = folder / c.file;
    encode(c, source, 1.0, sound);
    const auto movie = platform::EditableMovie::openEditable(source);
    ASSERT_NE(movie, nullptr);
    ASSERT_EQ(media_test::cutPart(*movie, folder / "part.qel", 0, 1.0, folder / "part.wav",
                                  PartType::Wav),
              0);
    const auto part = test_support::readSound(folder / "part.wav");
    ASSERT_EQ(part.frames(), 44100);
    for (const std::int16_t sample : part.samples) ASSERT_LT(std::abs(sample), 32767);
    for (std::size_t tone = 0; tone < kTones.size(); ++tone) {
      for (int channel = 0; channel < 2; ++channel) {
        // The tone's amplitude in the channel: one bin of the transform.
        std::complex<double> sum;
        for (std::int64_t frame = 0; frame < 44100; ++frame)
          sum += part.samples[static_cast<std::size_t>(frame * 2 + channel)] / 32768.0 *
                 std::polar(1.0, -2 * std::numbers::pi * kTones[tone] * frame / 44100.0);
        EXPECT_NEAR(2 * std::abs(sum) / 44100, kLevel * kShare[kPlace[tone][channel]], 0.005)
            << kTones[tone] << " Hz in channel " << channel;
      }
    }
  }
}

// A decoder kept from an earlier reader of the file serves only the same,
// unchanged file: rewritten in place with other sound of the same size, the
// file reads as what it now holds.
TEST(CompressedSourceReading, RewrittenFileIsNotReadWithTheDecoderOfItsOldSound) {
  ScratchFolder folder;
  const auto source = folder / "ima4.aifc";
  const auto readMiddle = [&source] {
    const std::shared_ptr<const platform::Movie> movie =
        platform::EditableMovie::openEditable(source);
    auto reader = movie ? platform::TrackSampleReader::open(movie, 1) : nullptr;
    std::vector<float> samples;
    if (!reader || !reader->read(44100, 1000, samples)) samples.clear();
    return samples;
  };
  encode({"adpcm_ima_qt", "ima4.aifc", 44100, 2}, source);
  const auto before = std::filesystem::file_size(source);
  ASSERT_FALSE(readMiddle().empty());

  ASSERT_EQ(test_support::runProgram({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f",
                                      "lavfi", "-i", "sine=frequency=1000:sample_rate=44100:d=2.5",
                                      "-ac", "2", "-c:a", "adpcm_ima_qt", source.string()}),
            0);
  ASSERT_EQ(std::filesystem::file_size(source), before);
  const std::vector<std::int16_t> decoded = ffmpegDecode(source);
  const std::vector<float> after = readMiddle();
  ASSERT_EQ(after.size(), 2000u);
  for (std::size_t i = 0; i < after.size(); ++i)
    ASSERT_EQ(std::lround(after[i] * 32768.0f), decoded[44100 * 2 + i]) << i;
}

// Codecs that pack frames of varying size, written by FFmpeg under a WAV
// header with a nominal block size: refused, and never handed to FFmpeg's
// own reading, which would play them with a length of its own.
TEST(CompressedSourceReading, CodecsOfVaryingPacketSizeAreRefused) {
  ScratchFolder folder;
  for (const char* codec : {"libmp3lame", "aac", "ac3", "mp2"}) {
    SCOPED_TRACE(codec);
    const auto source = folder / (std::string(codec) + ".wav");
    ASSERT_EQ(
        test_support::runProgram({"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                                  "sine=d=5.03", "-c:a", codec, "-f", "wav", source.string()}),
        0);
    EXPECT_EQ(platform::EditableMovie::openEditable(source), nullptr);
    EXPECT_EQ(platform::Movie::open(source), nullptr);
  }
}

// A WAV whose format tag names no codec FFmpeg has is refused, as before.
TEST(CompressedSourceReading, CodecWithoutDecoderIsRefused) {
  ScratchFolder folder;
  const auto le = [](std::uint32_t v, int size) {
    std::string out;
    for (int i = 0; i < size; ++i) out += static_cast<char>(v >> (8 * i));
    return out;
  };
  const std::string samples(8000, '\x5a');
  test_support::writeBytes(folder / "unknown.wav", "RIFF" + le(36 + 8000, 4) + "WAVEfmt " +
                                                       le(16, 4) + le(0x2222, 2) + le(1, 2) +
                                                       le(8000, 4) + le(8000, 4) + le(1, 2) +
                                                       le(8, 2) + "data" + le(8000, 4) + samples);
  EXPECT_EQ(platform::EditableMovie::openEditable(folder / "unknown.wav"), nullptr);
  EXPECT_EQ(platform::Movie::open(folder / "unknown.wav"), nullptr);
}

}  // namespace
