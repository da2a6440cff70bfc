#pragma once

#include "platform/media/ConversionAhead.h"
#include "platform/media/SoundReader.h"
#include "platform/media/TrackSegment.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace platform {

// One source a sound track is rendered from: its reader and, where its
// samples are not copied byte for byte, the stream running through it.
struct RenderedSource {
  // The source's stream of 16-bit output, converted or as it is, at one
  // output rate and channel count.
  struct Conversion {
    std::unique_ptr<ConversionAhead> ahead;
    int outRate = 0;
    int outChannels = 0;
    std::int64_t readTo = 0;     // the input frame taken from ahead so far
    std::int64_t pendingAt = 0;  // the output frame pending starts at, from the source's start
    std::vector<std::int16_t> pending;  // converted, not written yet

    std::int64_t pendingEnd() const {
      return pendingAt + static_cast<std::int64_t>(pending.size()) / outChannels;
    }
  };

  std::unique_ptr<SoundReader> reader;
  std::optional<Conversion> conversion;
};

// Which source a segment reads: file, how it is read, stream.
using SoundSourceKey = std::tuple<std::string, SourceKind, int>;
SoundSourceKey soundSourceKey(const TrackSegment& segment);

using RenderedSources = std::map<SoundSourceKey, RenderedSource>;

}  // namespace platform
