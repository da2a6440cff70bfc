// The silence finder over compressed sources: it reads every kind to its end,
// also when the event loop stalls, and hears a digital gap as the decoder
// gives it back.
#include "EditorFixture.h"

#include "cutter/markers/SilenceWin.h"
#include "platform/testing/UserClick.h"
#include "tests/support/RunProgram.h"

#include <string>

namespace markers_test {
namespace {

using cutter::SilenceWin;
using platform::testing::clickLikeUser;

struct CompressedKind {
  const char* codec;  // FFmpeg's encoder
  const char* file;   // its extension picks the container
  int sampleRate;
  int channels;
  // The decoder gives the gap back as digital silence (A-law's quietest
  // value included), so the finder must list it; GSM gives back noise.
  bool gapDecodesSilent;
};

// 20 s of noise in every channel with digital gaps at 5-7.5 s and 12-13.5 s.
// ADPCM coders take up to 0.1 s to settle from noise into the gap.
void encodeNoiseWithGaps(const CompressedKind& kind, const std::filesystem::path& path) {
  const std::string noise = "0.5*(2*random(CH)-1)*not(between(t,5,7.5))*not(between(t,12,13.5))";
  std::string expressions;
  for (int channel = 0; channel < kind.channels; ++channel) {
    std::string one = noise;
    one.replace(one.find("CH"), 2, std::to_string(channel));
    expressions += (channel > 0 ? "|" : "") + one;
  }
  ASSERT_EQ(
      test_support::runProgram(
          {"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
           "aevalsrc=exprs='" + expressions + "':s=" + std::to_string(kind.sampleRate) + ":d=20",
           "-c:a", kind.codec, path.string()}),
      0)
      << kind.file;
}

class CompressedSilenceTest : public EditorTest,
                              public ::testing::WithParamInterface<CompressedKind> {};

// Silence length 2 s at rate 20 on a clock the test steps: the 2.5 s gap is
// listed at the default sensitivity 0, the 1.5 s one is not. Once the loop
// stalls and 18 s of sound pass in one tick: the meter jumps far ahead of
// what was decoded, and the sound in between still counts.
TEST_P(CompressedSilenceTest, FindsTheDigitalGapAtRateTwenty) {
  const CompressedKind& kind = GetParam();
  encodeNoiseWithGaps(kind, scratch / kind.file);
  openSourceFile(scratch / kind.file);
  clickLikeUser(*openEditor().PBDetectSilence);
  ASSERT_TRUE(SilenceWin::exists());
  SilenceWin& w = SilenceWin::instance();
  double clock = 1000.0;
  w.SoundPlayer->player().SetClock([&clock] { return clock; });
  w.RateSlider->SetValue(20);
  clickLikeUser(*w.PBStart);
  for (int tick = 0; tick < 1000 && w.PBStop->Enabled(); ++tick) {
    clock += tick == 1 ? 0.9 : 0.01;
    w.MeterTimer.fireNow();
  }
  ASSERT_FALSE(w.PBStop->Enabled());
  EXPECT_TRUE(messages().isEmpty());
  if (!kind.gapDecodesSilent) return;
  ASSERT_EQ(w.SilenceList->ListCount(), 1);
  EXPECT_NEAR(cutter::timeValue(w.SilenceList->Cell(0, 0).toStdString()), 5.0, 0.1);
  EXPECT_NEAR(cutter::timeValue(w.SilenceList->Cell(0, 1).toStdString()), 7.5, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CompressedSilenceTest,
    ::testing::Values(CompressedKind{"pcm_mulaw", "mulaw1.wav", 8000, 1, true},
                      CompressedKind{"pcm_mulaw", "mulaw2.wav", 44100, 2, true},
                      CompressedKind{"pcm_mulaw", "mulaw6.wav", 44100, 6, true},
                      CompressedKind{"pcm_alaw", "alaw1.wav", 8000, 1, true},
                      CompressedKind{"pcm_alaw", "alaw2.wav", 44100, 2, true},
                      CompressedKind{"pcm_alaw", "alaw6.wav", 44100, 6, true},
                      CompressedKind{"adpcm_ima_wav", "ima1.wav", 8000, 1, true},
                      CompressedKind{"adpcm_ima_wav", "ima2.wav", 44100, 2, true},
                      CompressedKind{"adpcm_ms", "msadpcm1.wav", 8000, 1, true},
                      CompressedKind{"adpcm_ms", "msadpcm2.wav", 44100, 2, true},
                      CompressedKind{"libgsm_ms", "gsm1.wav", 8000, 1, false},
                      CompressedKind{"pcm_mulaw", "mulaw1.aifc", 8000, 1, true},
                      CompressedKind{"pcm_mulaw", "mulaw2.aifc", 44100, 2, true},
                      CompressedKind{"pcm_mulaw", "mulaw6.aifc", 44100, 6, true},
                      CompressedKind{"pcm_alaw", "alaw1.aifc", 8000, 1, true},
                      CompressedKind{"pcm_alaw", "alaw2.aifc", 44100, 2, true},
                      CompressedKind{"pcm_alaw", "alaw6.aifc", 44100, 6, true},
                      CompressedKind{"adpcm_ima_qt", "ima4_1.aifc", 8000, 1, true},
                      CompressedKind{"adpcm_ima_qt", "ima4_2.aifc", 44100, 2, true}),
    [](const ::testing::TestParamInfo<CompressedKind>& info) {
      std::string name = info.param.file;
      for (char& c : name)
        if (c == '.') c = '_';
      return name;
    });

}  // namespace
}  // namespace markers_test
