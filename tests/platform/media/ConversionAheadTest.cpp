// The conversion that runs ahead on its own thread: its blocks are the stream
// that converting in turn gives, a failed read ends it, and it can be dropped
// at any moment without waiting for anyone.
#include "platform/media/ConversionAhead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using Block = platform::ConversionAhead::Block;

// Stereo float samples in memory; reads fail from failAt on.
class MemoryReader : public platform::SoundReader {
 public:
  MemoryReader(std::int64_t frames, int rate, std::int64_t failAt = -1)
      : samples_(static_cast<std::size_t>(frames) * 2), failAt_(failAt) {
    format_.sampleRate = rate;
    format_.channels = 2;
    format_.bitsPerSample = 32;
    format_.kind = platform::SampleKind::Float;
    for (std::size_t i = 0; i < samples_.size(); ++i)
      samples_[i] = 0.8f * std::sin(0.013f * static_cast<float>(i) * (i % 2 ? 1.0f : 2.7f));
  }

  const platform::SoundFormat& format() const override { return format_; }
  std::int64_t frames() const override { return static_cast<std::int64_t>(samples_.size()) / 2; }
  bool frameAccurate() const override { return true; }
  bool seek(std::int64_t frame) override {
    at_ = frame;
    return true;
  }
  std::int64_t readFloat(float* samples, std::int64_t frames) override {
    if (failAt_ >= 0 && at_ >= failAt_) return -1;
    const std::int64_t got = std::clamp<std::int64_t>(this->frames() - at_, 0, frames);
    std::copy_n(samples_.begin() + at_ * 2, got * 2, samples);
    at_ += got;
    return got;
  }
  std::int64_t readShort(std::int16_t*, std::int64_t) override { return -1; }

  const std::vector<float>& samples() const { return samples_; }

 private:
  platform::SoundFormat format_;
  std::vector<float> samples_;
  std::int64_t failAt_;
  std::int64_t at_ = 0;
};

std::unique_ptr<platform::Resampler> resampler(int inRate) {
  return platform::Resampler::create(inRate, 2, 44100, 2);
}

TEST(ConversionAhead, BlocksJoinedAreTheConversionInTurnAndEndOnce) {
  for (const int rate : {8000, 22050, 48000}) {
    MemoryReader reader(300'001, rate);
    std::vector<std::int16_t> inTurn;
    const auto whole = resampler(rate);
    ASSERT_TRUE(whole->convert(reader.samples().data(), 300'001, inTurn));
    ASSERT_TRUE(whole->flush(inTurn));

    platform::ConversionAhead ahead(reader, resampler(rate), 0);
    std::vector<std::int16_t> joined;
    Block block;
    do {
      block = ahead.next();
      ASSERT_NE(block.kind, Block::Kind::Failed) << rate;
      joined.insert(joined.end(), block.samples.begin(), block.samples.end());
      ahead.giveBack(std::move(block.samples));
    } while (block.kind == Block::Kind::Samples);
    EXPECT_EQ(block.readTo, 300'001) << rate;
    EXPECT_TRUE(joined == inTurn) << rate;
    EXPECT_EQ(ahead.next().kind, Block::Kind::Failed) << "nothing after the end, at " << rate;
  }
}

TEST(ConversionAhead, AFailedReadEndsTheStreamAfterWhatWasRead) {
  MemoryReader reader(200'000, 22050, 100'000);
  platform::ConversionAhead ahead(reader, resampler(22050), 0);
  Block block;
  std::int64_t readTo = 0;
  do {
    block = ahead.next();
    if (block.kind == Block::Kind::Samples) readTo = block.readTo;
  } while (block.kind == Block::Kind::Samples);
  EXPECT_EQ(block.kind, Block::Kind::Failed);
  EXPECT_GE(readTo, 100'000 - 16'384);
  EXPECT_LE(readTo, 100'000);
}

TEST(ConversionAhead, DroppedAtAnyMomentWithoutWaiting) {
  MemoryReader reader(4'000'000, 48000);
  for (const int taken : {0, 1, 5, 40}) {
    ASSERT_TRUE(reader.seek(0));
    platform::ConversionAhead ahead(reader, resampler(48000), 0);
    for (int i = 0; i < taken; ++i) ASSERT_EQ(ahead.next().kind, Block::Kind::Samples);
    // Leaving the scope stops the thread, whether it waits for room or converts.
  }
}

}  // namespace
