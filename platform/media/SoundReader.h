#pragma once

#include "platform/media/SoundFormat.h"

#include <cstdint>
#include <optional>

namespace platform {

// Streams the interleaved samples of one sound source. Reads return the number
// of frames delivered (less than asked only at the end) or -1 on an error.
class SoundReader {
 public:
  virtual ~SoundReader() = default;

  virtual const SoundFormat& format() const = 0;
  // Frames the source holds; exact for frame-accurate sources, an estimate otherwise.
  virtual std::int64_t frames() const = 0;
  // Whether seek and frames are exact, which editing needs.
  virtual bool frameAccurate() const = 0;
  virtual bool seek(std::int64_t frame) = 0;
  virtual std::int64_t readFloat(float* samples, std::int64_t frames) = 0;
  // Whether readShort delivers every sample as it is, without loss.
  virtual bool readsShortExactly() const { return format().readsAsShortExactly(); }
  // Only for sources that readsShortExactly().
  virtual std::int64_t readShort(std::int16_t* samples, std::int64_t frames) = 0;
  // Where the PCM bytes lie when they can be copied directly.
  virtual std::optional<RawPcmLayout> rawLayout() const { return std::nullopt; }
  // The largest sample magnitude that is the source's digital silence: 0,
  // or the quietest value of a coding that cannot store 0.
  virtual float digitalSilence() const { return 0.0f; }
};

}  // namespace platform
