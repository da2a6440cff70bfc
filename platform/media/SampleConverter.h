#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Turns interleaved float samples into interleaved 16-bit samples of another
// rate or channel count, one stretch after another as one stream.
class SampleConverter {
 public:
  virtual ~SampleConverter() = default;
  // Converts frames and appends what came out to out; false on an error.
  virtual bool convert(const float* in, std::int64_t frames, std::vector<std::int16_t>& out) = 0;
  // Appends the samples the filter still holds.
  virtual bool flush(std::vector<std::int16_t>& out) = 0;
};

}  // namespace platform
