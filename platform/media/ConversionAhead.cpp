#include "platform/media/ConversionAhead.h"

#include <algorithm>

namespace platform {
namespace {

// Input frames converted at a time: the filter's buffers for them stay in
// the processor's cache instead of being allocated and touched anew.
constexpr std::int64_t kConvertFrames = 4 * 1024;
// Conversions handed over together: each hand-over may wake a thread.
constexpr int kConversionsPerBlock = 4;
// Blocks converted before anyone takes them: enough to keep converting while
// a part is closed and the next one opened, little enough to bound memory.
constexpr std::size_t kBlocksAhead = 8;

}  // namespace

ConversionAhead::ConversionAhead(SoundReader& reader, std::unique_ptr<Resampler> resampler,
                                 std::int64_t readFrom)
    : worker_(&ConversionAhead::convert, this, std::ref(reader), std::move(resampler), readFrom) {}

ConversionAhead::~ConversionAhead() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

ConversionAhead::Block ConversionAhead::next() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !ready_.empty() || finished_; });
  if (ready_.empty()) return {Block::Kind::Failed, {}, 0};
  Block block = std::move(ready_.front());
  ready_.pop_front();
  lock.unlock();
  changed_.notify_all();
  return block;
}

void ConversionAhead::giveBack(std::vector<std::int16_t> samples) {
  samples.clear();
  const std::lock_guard lock(mutex_);
  if (spare_.size() < kBlocksAhead) spare_.push_back(std::move(samples));
}

std::vector<std::int16_t> ConversionAhead::spareSamples() {
  const std::lock_guard lock(mutex_);
  if (spare_.empty()) return {};
  std::vector<std::int16_t> samples = std::move(spare_.back());
  spare_.pop_back();
  return samples;
}

bool ConversionAhead::put(Block block) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return ready_.size() < kBlocksAhead || stopping_; });
  if (stopping_) return false;
  ready_.push_back(std::move(block));
  lock.unlock();
  changed_.notify_all();
  return true;
}

void ConversionAhead::convert(SoundReader& reader, std::unique_ptr<Resampler> resampler,
                              std::int64_t readTo) {
  const auto channels = static_cast<std::size_t>(reader.format().channels);
  std::vector<float> input(resampler ? kConvertFrames * channels : 0);
  // Appends what the reader gives to samples, converted where a resampler is
  // given; the frames read, 0 at the end or -1.
  auto readInto = [&](std::vector<std::int16_t>& samples) -> std::int64_t {
    if (resampler) {
      const std::int64_t got = reader.readFloat(input.data(), kConvertFrames);
      if (got > 0 && !resampler->convert(input.data(), static_cast<int>(got), samples)) return -1;
      return got;
    }
    const std::size_t at = samples.size();
    samples.resize(at + kConvertFrames * channels);
    const std::int64_t got = reader.readShort(samples.data() + at, kConvertFrames);
    samples.resize(at + static_cast<std::size_t>(std::max<std::int64_t>(got, 0)) * channels);
    return got;
  };
  for (;;) {
    Block block{Block::Kind::Samples, spareSamples(), 0};
    for (int i = 0; i < kConversionsPerBlock && block.kind == Block::Kind::Samples; ++i) {
      const std::int64_t got = readInto(block.samples);
      if (got > 0) {
        readTo += got;
      } else if (got == 0) {
        const bool flushed = !resampler || resampler->flush(block.samples);
        block.kind = flushed ? Block::Kind::End : Block::Kind::Failed;
      } else {
        block.kind = Block::Kind::Failed;
      }
    }
    block.readTo = readTo;
    const bool last = block.kind != Block::Kind::Samples;
    if (!put(std::move(block)) || last) break;
  }
  const std::lock_guard lock(mutex_);
  finished_ = true;
  changed_.notify_all();
}

}  // namespace platform
