#pragma once

#include "platform/media/Resampler.h"
#include "platform/media/SampleConverter.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// Stereo to stereo at another rate, each side through a mono resampler of
// its own and the right one on a thread of its own: the filter works on each
// channel alone, so the samples are those of one stereo resampler, made in
// about half the time. Worth it for long stretches, which cover the cost of
// handing each over.
class ChannelPairResampler : public SampleConverter {
 public:
  static std::unique_ptr<ChannelPairResampler> create(int inRate, int outRate);
  ~ChannelPairResampler() override;
  ChannelPairResampler(const ChannelPairResampler&) = delete;
  ChannelPairResampler& operator=(const ChannelPairResampler&) = delete;

  bool convert(const float* in, std::int64_t frames, std::vector<std::int16_t>& out) override;
  bool flush(std::vector<std::int16_t>& out) override;

 private:
  ChannelPairResampler(std::unique_ptr<Resampler> left, std::unique_ptr<Resampler> right);
  // Converts the right side's frames (none: flushes) on its thread while
  // this one converts the left's, then interleaves both into out.
  bool convertBoth(std::int64_t frames, std::vector<std::int16_t>& out);
  void convertRight();

  std::unique_ptr<Resampler> left_;
  std::unique_ptr<Resampler> right_;
  std::vector<float> leftIn_, rightIn_;
  std::vector<std::int16_t> leftOut_, rightOut_;

  std::mutex mutex_;
  std::condition_variable changed_;
  bool rightWanted_ = false;
  std::int64_t rightFrames_ = 0;
  bool rightConverted_ = true;
  bool stopping_ = false;
  std::thread rightThread_;  // last, so it starts with everything above in place
};

}  // namespace platform
