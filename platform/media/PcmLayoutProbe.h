#pragma once

#include <cstdint>

namespace platform {

// Where a WAV or AIFF file keeps its samples, read from its chunks. The file is
// hostile input: every size is checked against the file's length.
struct PcmDataChunk {
  std::uint64_t offset = 0;
  std::uint64_t bytes = 0;  // sample bytes the header promises
  int channels = 0;
  int bitsPerSample = 0;
  bool bigEndian = false;
  bool integerPcm = false;  // plain integer samples, no float or compression
  // The header's sizes were never written (a stream written to a pipe, a
  // recording cut off) or run past the file's end: the samples run to the
  // end of the file, and bytes counts the whole frames there.
  bool toFileEnd = false;
  // Bytes the sample chunk holds in the file, for compressed samples whose
  // count the header gives in the codec's own units.
  std::uint64_t chunkBytes = 0;
  // A WAV's fact chunk: the frames of compressed samples, which a padded
  // last block holds fewer of than its size promises. 0 when there is none.
  std::uint64_t factFrames = 0;
  // Where the header's fields lie that a reader needs corrected when the
  // samples run to the file's end (0 for none): the container's size, the
  // sample chunk's size, and AIFF's frame count.
  std::uint64_t containerSizeAt = 0;
  std::uint64_t chunkSizeAt = 0;
  std::uint64_t frameCountAt = 0;

  // Bytes of one frame of uncompressed samples: whole bytes per sample, for
  // every channel.
  std::uint64_t frameBytes() const {
    return static_cast<std::uint64_t>(channels) *
           static_cast<std::uint64_t>((bitsPerSample + 7) / 8);
  }
};

enum class PcmProbeResult {
  Found,      // chunk describes the samples
  Truncated,  // the header promises more samples than the file holds
  Unknown,    // not a layout this probe understands
};

struct PcmProbe {
  PcmProbeResult result = PcmProbeResult::Unknown;
  PcmDataChunk chunk;
};

PcmProbe probePcmData(int fd, std::uint64_t fileSize);

}  // namespace platform
