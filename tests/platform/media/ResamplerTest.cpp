// The resampler's 16-bit samples: scaled, clipped and rounded alike wherever
// a sample falls in what is converted at once.
#include "platform/media/ChannelPairResampler.h"
#include "platform/media/Resampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

TEST(Resampler, SamplesBecomeSixteenBitsRoundedToEvenAndClipped) {
  struct Case {
    float in;
    std::int16_t out;
  };
  const float step = 1.0f / 32768;
  const Case cases[] = {
      {0.0f, 0},
      {0.5f * step, 0},  // ties go to the even neighbour
      {1.5f * step, 2},
      {-2.5f * step, -2},
      {0.7f * step, 1},
      {-1.0f, -32768},
      {32767 * step, 32767},
      {1.0f, 32767},  // the filter's overshoot stays at full scale
      {-1.5f, -32768},
      {70000.0f, 32767},
      {-std::numeric_limits<float>::infinity(), -32768},
      {std::numeric_limits<float>::infinity(), 32767},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  // Every case at each place in a run of eight and in the run's remainder.
  for (int shift = 0; shift < 8; ++shift) {
    std::vector<float> in(static_cast<std::size_t>(shift), 0.0f);
    for (const Case& c : cases) in.push_back(c.in);
    const auto resampler = platform::Resampler::create(44100, 1, 44100, 1);
    ASSERT_TRUE(resampler);
    std::vector<std::int16_t> out;
    ASSERT_TRUE(resampler->convert(in.data(), static_cast<int>(in.size()), out));
    ASSERT_TRUE(resampler->flush(out));
    ASSERT_EQ(out.size(), in.size());
    for (std::size_t i = 0; i < std::size(cases); ++i)
      EXPECT_EQ(out[static_cast<std::size_t>(shift) + i], cases[i].out)
          << "sample " << cases[i].in << " at " << shift + static_cast<int>(i);
  }
}

// Each side through its own mono filter on its own thread gives exactly what
// one stereo filter gives, whatever stretches the stream comes in.
TEST(Resampler, ChannelPairIsOneStereoResampler) {
  std::vector<float> stereo(2 * 200'003);
  for (std::size_t i = 0; i < stereo.size(); ++i)
    stereo[i] = 0.9f * std::sin(0.011f * static_cast<float>(i) * (i % 2 ? 1.0f : 3.1f));
  const std::int64_t frames = static_cast<std::int64_t>(stereo.size()) / 2;
  for (const int rate : {8000, 22050, 44100, 48000, 96000}) {
    const auto whole = platform::Resampler::create(rate, 2, 44100, 2);
    std::vector<std::int16_t> expected;
    ASSERT_TRUE(whole->convert(stereo.data(), frames, expected));
    ASSERT_TRUE(whole->flush(expected));

    const auto pair = platform::ChannelPairResampler::create(rate, 44100);
    ASSERT_TRUE(pair);
    std::vector<std::int16_t> got;
    for (std::int64_t done = 0, stretch = 1; done < frames; done += stretch, stretch *= 3) {
      stretch = std::min(stretch, frames - done);
      ASSERT_TRUE(pair->convert(stereo.data() + 2 * done, stretch, got));
    }
    ASSERT_TRUE(pair->flush(got));
    EXPECT_TRUE(got == expected) << rate << " Hz: " << got.size() << " samples against "
                                 << expected.size();
  }
}

}  // namespace
