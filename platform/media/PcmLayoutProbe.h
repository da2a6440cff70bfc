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
