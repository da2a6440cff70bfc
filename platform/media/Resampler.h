#pragma once

#include "platform/media/SampleConverter.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SwrContext;

namespace platform {

// Turns interleaved float samples of one rate and channel count into
// interleaved 16-bit samples of another, through libswresample. Mono goes to
// both channels at full level; more channels than wanted are mixed down by
// the standard downmix, scaled so that nothing clips.
class Resampler : public SampleConverter {
 public:
  static std::unique_ptr<Resampler> create(int inRate, int inChannels, int outRate,
                                           int outChannels);
  ~Resampler() override;
  Resampler(const Resampler&) = delete;
  Resampler& operator=(const Resampler&) = delete;

  bool convert(const float* in, std::int64_t frames, std::vector<std::int16_t>& out) override;
  bool flush(std::vector<std::int16_t>& out) override;

 private:
  Resampler(SwrContext* context, int inChannels, int outChannels)
      : context_(context), inChannels_(inChannels), outChannels_(outChannels) {}
  bool run(const float* in, int frames, std::vector<std::int16_t>& out);

  SwrContext* context_;
  int inChannels_;
  int outChannels_;
  std::vector<float> filtered_;  // the filter's output before it becomes 16-bit
};

}  // namespace platform
