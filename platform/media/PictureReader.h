#pragma once

#include "platform/media/DecoderShelf.h"
#include "platform/media/MediaError.h"
#include "platform/media/StreamDecoder.h"
#include "platform/media/TrackSegment.h"

#include <cstdint>
#include <memory>

extern "C" {
#include <libavutil/frame.h>
}

namespace platform {

// The pictures of one segment's stream in time order, as a window of two:
// the picture showing now and the one after it. A part goes forward through
// them; when it stops, both go back into the decoder, which is kept on the
// shelf for a later part that starts where this one ended.
class PictureReader {
 public:
  PictureReader();
  ~PictureReader();
  PictureReader(const PictureReader&) = delete;
  PictureReader& operator=(const PictureReader&) = delete;

  // Reads segment's stream for a part that starts at movie time `partStart`:
  // a decoder from the shelf that can go on from there, else a new one that
  // seeks so that its first picture lies at or before `seekTo`.
  MediaError start(const TrackSegment& segment, double partStart, double seekTo,
                   DecoderShelf* shelf);
  // Puts the decoder, with the pictures held, on the shelf (when there is
  // one) for parts from `partEnd` on.
  void stop(DecoderShelf* shelf, double partEnd);

  const AVStream& stream() const { return decoder_->stream(); }

  bool hasCurrent() const { return hasCurrent_; }
  AVFrame* current() const { return current_; }
  double currentTime() const { return currentTime_; }
  bool hasAhead() const { return hasAhead_; }
  double aheadTime() const { return aheadTime_; }
  // The ahead picture's timestamp in the stream's time base, AV_NOPTS_VALUE
  // when it has none.
  std::int64_t aheadStamp() const { return ahead_->best_effort_timestamp; }
  // Where movie time 0 lies on the stream's clock, in AV_TIME_BASE units.
  std::int64_t fileStart() const { return decoder_->fileStart(); }

  // Counts the pictures that became current, so a caller can tell a new one
  // from the same one shown again.
  std::uint64_t currentSerial() const { return serial_; }

  // The picture after the current one becomes current; nothing changes when
  // there is none.
  MediaError advance();

 private:
  MediaError readAhead();

  std::unique_ptr<StreamDecoder> decoder_;
  AVFrame* current_ = nullptr;
  AVFrame* ahead_ = nullptr;
  double currentTime_ = 0;
  double aheadTime_ = 0;
  bool hasCurrent_ = false;
  bool hasAhead_ = false;
  std::uint64_t serial_ = 0;
};

}  // namespace platform
