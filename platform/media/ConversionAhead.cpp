#include "platform/media/ConversionAhead.h"

#include <algorithm>

namespace platform {
namespace {

// Input frames read and converted at a time: long enough to cover handing a
// block over (or a channel to another thread), short enough to bound memory.
constexpr std::int64_t kBlockFrames = 64 * 1024;
// Blocks converted before anyone takes them: enough to keep converting while
// a part is closed and the next one opened.
constexpr std::size_t kBlocksAhead = 4;

}  // namespace

ConversionAhead::ConversionAhead(SoundReader& reader, std::unique_ptr<SampleConverter> converter,
                                 std::int64_t readFrom)
    : worker_(&ConversionAhead::convert, this, std::ref(reader), std::move(converter), readFrom) {}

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

void ConversionAhead::convert(SoundReader& reader, std::unique_ptr<SampleConverter> converter,
                              std::int64_t readTo) {
  const auto channels = static_cast<std::size_t>(reader.format().channels);
  std::vector<float> input(converter ? kBlockFrames * channels : 0);
  for (;;) {
    Block block{Block::Kind::Samples, spareSamples(), 0};
    std::int64_t got = 0;
    if (converter) {
      got = reader.readFloat(input.data(), kBlockFrames);
      if (got > 0 && !converter->convert(input.data(), got, block.samples)) got = -1;
    } else {
      block.samples.resize(kBlockFrames * channels);
      got = reader.readShort(block.samples.data(), kBlockFrames);
      block.samples.resize(static_cast<std::size_t>(std::max<std::int64_t>(got, 0)) * channels);
    }
    if (got > 0) {
      readTo += got;
    } else if (got == 0) {
      const bool flushed = !converter || converter->flush(block.samples);
      block.kind = flushed ? Block::Kind::End : Block::Kind::Failed;
    } else {
      block.kind = Block::Kind::Failed;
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
