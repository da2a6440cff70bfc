#pragma once

#include "platform/media/MediaError.h"
#include "platform/media/MovieTrack.h"
#include "platform/media/RenderedSource.h"
#include "platform/media/SoundSourceCarry.h"
#include "platform/media/SoundWriter.h"

#include <functional>
#include <optional>

namespace platform {

// Plays a sound track's segments from their sources into a sound writer at the
// writer's rate and channel count, streaming through fixed buffers. Per
// segment it takes the cheapest exact road: a byte copy of 16-bit samples of
// the right shape, else a stream read ahead (ConversionAhead) of 16-bit
// samples as they are, decoded where compressed, or resampled. Given a carry,
// it starts with the sources the part before left there and leaves its own
// there when it has rendered the whole track.
class SoundRenderer {
 public:
  // Told the share done (0..1); returns false to stop.
  using Progress = std::function<bool(double)>;

  SoundRenderer(const MovieTrack& track, SoundWriter& writer, int outRate, Progress progress,
                SoundSourceCarry* carry = nullptr);
  // Where in a page the source's bytes of the first segment lie when they
  // are copied as they are (0 otherwise): the place for the writer's data.
  std::uint64_t dataPlaceInPage();
  MediaError run();

 private:
  RenderedSource* sourceFor(const TrackSegment& segment);
  // The source's bytes when the segment's samples are copied as they are.
  std::optional<RawPcmLayout> byteCopy(const SoundReader& reader) const;
  std::int64_t outputFrameAt(std::int64_t inputFrame) const;
  // The output frame a frame of a source at inRate falls on, counted from
  // the source's start.
  std::int64_t sourceOutputFrame(std::int64_t sourceFrame, std::int64_t inRate) const;
  bool report(std::int64_t framesDone);
  MediaError copyRaw(const RawPcmLayout& layout, const TrackSegment& segment);
  // Through the source's running stream: resampled, or 16-bit samples of
  // the right shape as they are.
  MediaError convert(RenderedSource& source, const TrackSegment& segment);
  // The conversion that goes on at output frame first, or a new one that
  // starts a lead before the segment.
  MediaError startConversion(RenderedSource& source, const TrackSegment& segment,
                             std::int64_t first);

  const MovieTrack& track_;
  SoundWriter& writer_;
  int outRate_;
  Progress progress_;
  SoundSourceCarry* carry_;
  std::int64_t doneBefore_ = 0;  // input frames of the segments already rendered
  RenderedSources sources_;
};

}  // namespace platform
