// The conversion that runs ahead on its own thread: its blocks are the stream
// that converting in turn gives, a failed read ends it, and it can be dropped
// at any moment without waiting for anyone.
#include "platform/media/ConversionAhead.h"
#include "platform/media/Resampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using Block = platform::ConversionAhead::Block;

// Stereo float samples in memory; a read that reaches failAt fails.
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
    if (failAt_ >= 0 && at_ + frames > failAt_) return -1;
    const std::int64_t got = std::clamp<std::int64_t>(this->frames() - at_, 0, frames);
    std::copy_n(samples_.begin() + at_ * 2, got * 2, samples);
    at_ += got;
    return got;
  }
  std::int64_t readShort(std::int16_t* samples, std::int64_t frames) override {
    std::vector<float> read(static_cast<std::size_t>(frames) * 2);
    const std::int64_t got = readFloat(read.data(), frames);
    for (std::int64_t i = 0; i < got * 2; ++i)
      samples[i] = static_cast<std::int16_t>(read[static_cast<std::size_t>(i)] * 32767);
    return got;
  }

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

// What the reader gives read in turn: converted whole, or its 16-bit samples.
std::vector<std::int16_t> readInTurn(MemoryReader& reader, int rate, bool converted) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(reader.frames()) * 2);
  if (!converted) {
    reader.seek(0);
    reader.readShort(samples.data(), reader.frames());
    reader.seek(0);
    return samples;
  }
  samples.clear();
  const auto whole = resampler(rate);
  whole->convert(reader.samples().data(), static_cast<int>(reader.frames()), samples);
  whole->flush(samples);
  return samples;
}

TEST(ConversionAhead, BlocksJoinedAreTheConversionInTurnAndEndOnce) {
  for (const auto& [rate, converted] :
       {std::pair{8000, true}, {22050, true}, {48000, true}, {44100, false}}) {
    MemoryReader reader(300'001, rate);
    const std::vector<std::int16_t> inTurn = readInTurn(reader, rate, converted);

    platform::ConversionAhead ahead(reader, converted ? resampler(rate) : nullptr, 0);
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
  EXPECT_LE(readTo, 100'000) << "nothing past the failure";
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
