#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct SwrContext;

namespace platform {

// Turns interleaved float samples of one rate and channel count into
// interleaved 16-bit samples of another, through libswresample. Mono goes to
// both channels at full level; more channels than wanted are mixed down by
// the standard downmix, scaled so that nothing clips.
class Resampler {
 public:
  static std::unique_ptr<Resampler> create(int inRate, int inChannels, int outRate,
                                           int outChannels);
  ~Resampler();
  Resampler(const Resampler&) = delete;
  Resampler& operator=(const Resampler&) = delete;

  // Converts frames and appends what came out to out; false on an error.
  bool convert(const float* in, int frames, std::vector<std::int16_t>& out);
  // Appends the samples the filter still holds.
  bool flush(std::vector<std::int16_t>& out);

 private:
  Resampler(SwrContext* context, int outChannels) : context_(context), outChannels_(outChannels) {}
  bool run(const float* in, int frames, std::vector<std::int16_t>& out);

  SwrContext* context_;
  int outChannels_;
  std::vector<float> filtered_;  // the filter's output before it becomes 16-bit
};

}  // namespace platform
