#include "platform/media/ChannelPairResampler.h"

namespace platform {

std::unique_ptr<ChannelPairResampler> ChannelPairResampler::create(int inRate, int outRate) {
  auto left = Resampler::create(inRate, 1, outRate, 1);
  auto right = Resampler::create(inRate, 1, outRate, 1);
  if (!left || !right) return nullptr;
  return std::unique_ptr<ChannelPairResampler>(
      new ChannelPairResampler(std::move(left), std::move(right)));
}

ChannelPairResampler::ChannelPairResampler(std::unique_ptr<Resampler> left,
                                           std::unique_ptr<Resampler> right)
    : left_(std::move(left)),
      right_(std::move(right)),
      rightThread_(&ChannelPairResampler::convertRight, this) {}

ChannelPairResampler::~ChannelPairResampler() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  rightThread_.join();
}

bool ChannelPairResampler::convert(const float* in, std::int64_t frames,
                                   std::vector<std::int16_t>& out) {
  const auto count = static_cast<std::size_t>(frames);
  leftIn_.resize(count);
  rightIn_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    leftIn_[i] = in[2 * i];
    rightIn_[i] = in[2 * i + 1];
  }
  return convertBoth(frames, out);
}

bool ChannelPairResampler::flush(std::vector<std::int16_t>& out) { return convertBoth(0, out); }

bool ChannelPairResampler::convertBoth(std::int64_t frames, std::vector<std::int16_t>& out) {
  leftOut_.clear();
  {
    const std::lock_guard lock(mutex_);
    rightFrames_ = frames;
    rightConverted_ = false;
    rightWanted_ = true;
  }
  changed_.notify_all();
  bool converted =
      frames > 0 ? left_->convert(leftIn_.data(), frames, leftOut_) : left_->flush(leftOut_);
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !rightWanted_; });
    converted = converted && rightConverted_;
  }
  // Both filters took the same frames from the same state: as many come out.
  if (!converted || leftOut_.size() != rightOut_.size()) return false;
  const std::size_t at = out.size();
  out.resize(at + 2 * leftOut_.size());
  std::int16_t* into = out.data() + at;
  for (std::size_t i = 0; i < leftOut_.size(); ++i) {
    into[2 * i] = leftOut_[i];
    into[2 * i + 1] = rightOut_[i];
  }
  return true;
}

void ChannelPairResampler::convertRight() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return rightWanted_ || stopping_; });
    if (stopping_) return;
    const std::int64_t frames = rightFrames_;
    lock.unlock();
    rightOut_.clear();
    const bool converted =
        frames > 0 ? right_->convert(rightIn_.data(), frames, rightOut_) : right_->flush(rightOut_);
    lock.lock();
    rightConverted_ = converted;
    rightWanted_ = false;
    changed_.notify_all();
  }
}

}  // namespace platform
