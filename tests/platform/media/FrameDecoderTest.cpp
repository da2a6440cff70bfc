// The one decode loop under both sound and pictures: every frame of the
// stream asked for, the last ones drained, a seek that starts over, and a
// file cut short that ends rather than fails.
#include "platform/media/FfmpegInput.h"
#include "platform/media/FrameDecoder.h"

#include "VideoClips.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using test_support::ScratchFolder;

// What decoding to the end gave: frames, and sound samples per channel.
struct Decoded {
  int frames = 0;
  long samples = 0;
  bool onlyThatType = true;
};

Decoded decodeToEnd(platform::FrameDecoder& decoder, AVMediaType type) {
  Decoded decoded;
  AVFrame* frame = av_frame_alloc();
  while (decoder.receive(frame)) {
    ++decoded.frames;
    decoded.samples += frame->nb_samples;
    // Pictures have a width, sound has samples: never the other's frames.
    if ((type == AVMEDIA_TYPE_VIDEO) != (frame->width > 0)) decoded.onlyThatType = false;
  }
  av_frame_free(&frame);
  return decoded;
}

int streamOf(const platform::FfmpegInput& input, AVMediaType type) {
  return av_find_best_stream(input.context(), type, -1, -1, nullptr, 0);
}

TEST(FrameDecoder, EachStreamDecodesWholeAndAgainAfterASeekToTheStart) {
  ScratchFolder folder;
  const auto clip = folder / "clip.mov";
  ASSERT_TRUE(media_test::makeClip(clip, 2.0));
  const struct {
    AVMediaType type;
    int frames;    // at least; pictures exactly
    long samples;  // sound samples per channel, about
  } cases[] = {{AVMEDIA_TYPE_VIDEO, 50, 0}, {AVMEDIA_TYPE_AUDIO, 80, 2 * 44100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(av_get_media_type_string(c.type));
    const auto input = platform::FfmpegInput::open(clip);
    ASSERT_NE(input, nullptr);
    const auto decoder = platform::FrameDecoder::open(*input, streamOf(*input, c.type), c.type,
                                                      platform::FrameDecoder::Threads::All);
    ASSERT_NE(decoder, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass);
      if (pass == 1) {
        ASSERT_TRUE(decoder->seek(0));
      }
      const Decoded decoded = decodeToEnd(*decoder, c.type);
      // Frame threads hold the last pictures until the decoder is drained.
      if (c.type == AVMEDIA_TYPE_VIDEO) {
        EXPECT_EQ(decoded.frames, c.frames);
      } else {
        EXPECT_GE(decoded.frames, c.frames);
        EXPECT_NEAR(decoded.samples, c.samples, 2048);
      }
      EXPECT_TRUE(decoded.onlyThatType);
      EXPECT_TRUE(decoder->ended());
      EXPECT_FALSE(decoder->failed());
    }
  }
}

TEST(FrameDecoder, AFileCutShortEndsWhereItWasCut) {
  ScratchFolder folder;
  const auto wav = folder / "tone.wav";
  const auto mp3 = folder / "tone.mp3";
  test_support::writeSound(wav, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 4.0});
  ASSERT_EQ(test_support::runProgram({"ffmpeg", "-nostdin", "-v", "error", "-i", wav.string(),
                                      "-codec:a", "libmp3lame", "-b:a", "128k", mp3.string()}),
            0);
  const std::string whole = test_support::readBytes(mp3);
  test_support::writeBytes(mp3, whole.substr(0, whole.size() / 2));

  const auto input = platform::FfmpegInput::open(mp3);
  ASSERT_NE(input, nullptr);
  const auto decoder = platform::FrameDecoder::open(*input, streamOf(*input, AVMEDIA_TYPE_AUDIO),
                                                    AVMEDIA_TYPE_AUDIO);
  ASSERT_NE(decoder, nullptr);
  const Decoded decoded = decodeToEnd(*decoder, AVMEDIA_TYPE_AUDIO);
  EXPECT_NEAR(decoded.samples, 2 * 44100, 4096);
  EXPECT_TRUE(decoder->ended());
  EXPECT_FALSE(decoder->failed());
}

TEST(FrameDecoder, AStreamOfAnotherTypeOrNoneIsRefused) {
  ScratchFolder folder;
  const auto clip = folder / "clip.mov";
  ASSERT_TRUE(media_test::makeClip(clip, 1.0));
  const auto input = platform::FfmpegInput::open(clip);
  ASSERT_NE(input, nullptr);
  const int pictures = streamOf(*input, AVMEDIA_TYPE_VIDEO);
  EXPECT_EQ(platform::FrameDecoder::open(*input, pictures, AVMEDIA_TYPE_AUDIO), nullptr);
  EXPECT_EQ(platform::FrameDecoder::open(*input, -1, AVMEDIA_TYPE_VIDEO), nullptr);
  EXPECT_EQ(platform::FrameDecoder::open(*input, 7, AVMEDIA_TYPE_VIDEO), nullptr);
}

}  // namespace
