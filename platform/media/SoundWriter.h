#pragma once

#include "platform/media/MediaError.h"

#include <cstdint>
#include <memory>

namespace platform {

// The kinds of sound file the sound exporters write.
enum class SoundFileKind { Aiff, Wav };

// Takes a rendered sound track into a file on an open descriptor: begin,
// samples (written or copied from another file), finish. The renderer
// writes through this, so another kind of file can stand beside PCM.
class SoundWriter {
 public:
  static constexpr std::uint64_t kPageBytes = 4096;

  virtual ~SoundWriter() = default;

  // Writes what goes before the samples so that they start at an offset that
  // equals placeInPage modulo kPageBytes where the file kind allows it.
  virtual MediaError begin(std::uint64_t placeInPage) = 0;
  // 16-bit samples in host byte order.
  virtual MediaError writeSamples(const std::int16_t* samples, std::uint64_t frames) = 0;
  // Takes frames of 16-bit samples lying at offset of another file.
  virtual MediaError copyRaw(int sourceFd, std::uint64_t offset, std::uint64_t frames,
                             bool sourceBigEndian) = 0;
  virtual MediaError finish() = 0;

  virtual int channels() const = 0;
  // The most bytes of 16-bit samples the file can hold.
  virtual std::uint64_t maxDataBytes() const = 0;
};

// The writer of a kind of file onto fd, chosen here and nowhere else;
// nullptr for a kind no writer writes.
std::unique_ptr<SoundWriter> soundWriterFor(SoundFileKind kind, int fd, int sampleRate,
                                            int channels);

}  // namespace platform
