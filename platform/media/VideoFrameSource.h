#pragma once

#include "platform/media/Movie.h"
#include "platform/media/StreamDecoder.h"

#include <QImage>
#include <QSize>

#include <filesystem>
#include <functional>
#include <memory>

struct SwsContext;

namespace platform {

// The pictures of a movie's first picture track for a preview: the picture
// showing at a time, scaled to fit a display box. Decoding goes forward from
// the last picture while the times asked follow playback, and seeks only when
// the time jumps back or far ahead. The source is read as hostile input
// (FfmpegInput, through StreamDecoder). One thread at a time; a
// VideoFrameWorker runs it off the main thread.
class VideoFrameSource {
 public:
  // nullptr when the movie has no timed picture track or its source no
  // longer opens.
  static std::unique_ptr<VideoFrameSource> open(const Movie& movie);
  ~VideoFrameSource();
  VideoFrameSource(const VideoFrameSource&) = delete;
  VideoFrameSource& operator=(const VideoFrameSource&) = delete;

  // The picture size as shown: the stored size corrected for non-square pixels.
  QSize displaySize() const { return displaySize_; }

  // The picture showing at movie time `seconds` (the last one that starts at
  // or before it; the first one before the first picture), scaled to fit
  // within `box` with its proportions kept. A null image when nothing could
  // be decoded or the box is empty.
  QImage pictureAt(double seconds, QSize box);
  // Told the time of each picture decoded on the way to the one asked (the
  // last call may be that one); false gives the way up.
  using OnTheWay = std::function<bool(double pictureTime)>;
  // pictureAt, giving up when `onTheWay` says so: then a null image, and the
  // decoder stays where it got to, so a later call goes on from there.
  QImage pictureAt(double seconds, QSize box, const OnTheWay& onTheWay);
  // The last picture decoded on the way, scaled to fit `box`.
  QImage pictureSoFar(QSize box) { return hasCurrent_ ? scaled(box) : QImage(); }
  // The movie time of the picture pictureAt last returned; -1 before any.
  double pictureTime() const { return hasCurrent_ ? currentTime_ : -1.0; }

 private:
  VideoFrameSource() = default;
  // Makes current_ the picture showing at `seconds`; false when there is none.
  bool advanceTo(double seconds, const OnTheWay& onTheWay);
  QImage scaled(QSize box);

  std::unique_ptr<StreamDecoder> decoder_;
  QSize displaySize_;
  AVFrame* current_ = nullptr;
  AVFrame* ahead_ = nullptr;  // the picture after current_, once decoded
  double currentTime_ = 0;
  double aheadTime_ = 0;
  bool hasCurrent_ = false;
  bool hasAhead_ = false;
  bool ended_ = false;  // nothing follows current_
  SwsContext* scaler_ = nullptr;
};

}  // namespace platform
