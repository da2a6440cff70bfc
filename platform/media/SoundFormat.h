#pragma once

#include <cstdint>

namespace platform {

// How the samples of a sound source are stored. Decoded samples are
// compressed ones decoded with exact frames, so a track of them is exact;
// Compressed ones are known only by their playing time.
enum class SampleKind { Pcm, Float, Compressed, Decoded };

// The shape of a sound stream: what a reader delivers and what a track holds.
struct SoundFormat {
  int sampleRate = 0;
  int channels = 0;
  int bitsPerSample = 0;  // of the stored samples; 0 for compressed sources
  SampleKind kind = SampleKind::Pcm;

  // Integer samples of at most 16 bits read as 16-bit values without loss.
  bool readsAsShortExactly() const { return kind == SampleKind::Pcm && bitsPerSample <= 16; }
  bool sameShape(const SoundFormat& other) const {
    return sampleRate == other.sampleRate && channels == other.channels;
  }
};

// Plain interleaved integer PCM at a known place of an open file: what lets a
// part be copied byte for byte instead of decoded and encoded again.
struct RawPcmLayout {
  int fd = -1;  // owned by the reader that offers the layout
  std::uint64_t dataOffset = 0;
  int bytesPerSample = 0;
  bool bigEndian = false;
};

}  // namespace platform
