#include "platform/media/VideoFrameSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace platform {
namespace {

// Further ahead than this, a seek to the keyframe before the time is quicker
// than decoding every picture on the way.
constexpr double kDecodeAheadSeconds = 2.0;
// A picture starting within this of the time asked starts at it: 7.6 s is
// 190 pictures of 0.04 s, though 190 × 0.04 lands a hair later in doubles.
constexpr double kSameInstant = 1e-6;

const TrackSegment* firstPictureSegment(const Movie& movie) {
  for (int index = 1; index <= movie.TrackCount(); ++index) {
    const MovieTrack* track = movie.Track(index);
    if (track->isVideo() && track->timed() && !track->segments().empty())
      return &track->segments().front();
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<VideoFrameSource> VideoFrameSource::open(const Movie& movie) {
  const TrackSegment* segment = firstPictureSegment(movie);
  if (segment == nullptr || segment->kind != SourceKind::Ffmpeg) return nullptr;
  std::unique_ptr<VideoFrameSource> source(new VideoFrameSource());
  source->decoder_ =
      StreamDecoder::open(segment->source, segment->sourceStream, AVMEDIA_TYPE_VIDEO);
  if (!source->decoder_) return nullptr;
  source->current_ = av_frame_alloc();
  source->ahead_ = av_frame_alloc();
  if (source->current_ == nullptr || source->ahead_ == nullptr) return nullptr;
  const AVCodecParameters& parameters = *source->decoder_->stream().codecpar;
  if (parameters.width <= 0 || parameters.height <= 0) return nullptr;
  const AVRational aspect = parameters.sample_aspect_ratio;
  const double widthFactor = aspect.num > 0 && aspect.den > 0 ? av_q2d(aspect) : 1.0;
  source->displaySize_ =
      QSize(std::max(1, static_cast<int>(std::lround(parameters.width * widthFactor))),
            parameters.height);
  return source;
}

VideoFrameSource::~VideoFrameSource() {
  sws_freeContext(scaler_);
  av_frame_free(&current_);
  av_frame_free(&ahead_);
}

QImage VideoFrameSource::pictureAt(double seconds, QSize box) {
  return pictureAt(seconds, box, {});
}

QImage VideoFrameSource::pictureAt(double seconds, QSize box, const OnTheWay& onTheWay) {
  if (box.isEmpty() || !std::isfinite(seconds)) return {};
  if (!advanceTo(std::max(0.0, seconds) + kSameInstant, onTheWay)) return {};
  return scaled(box);
}

bool VideoFrameSource::advanceTo(double seconds, const OnTheWay& onTheWay) {
  const bool showing = hasCurrent_ && currentTime_ <= seconds &&
                       ((hasAhead_ && seconds < aheadTime_) || (!hasAhead_ && ended_));
  if (showing) return true;
  const bool forward =
      hasCurrent_ && currentTime_ <= seconds && seconds - currentTime_ <= kDecodeAheadSeconds;
  if (!forward) {
    if (!decoder_->seekBefore(seconds)) return false;
    hasCurrent_ = false;
    hasAhead_ = false;
    ended_ = false;
  }
  for (;;) {
    if (hasAhead_) {
      if (aheadTime_ > seconds && hasCurrent_) return true;
      std::swap(current_, ahead_);
      currentTime_ = aheadTime_;
      hasCurrent_ = true;
      hasAhead_ = false;
      // A first picture later than the time asked is still the one to show.
      if (currentTime_ > seconds) continue;
      if (onTheWay && !onTheWay(currentTime_)) return false;
    }
    if (ended_) return hasCurrent_;
    double time = 0;
    if (decoder_->next(ahead_, &time)) {
      aheadTime_ = time;
      hasAhead_ = true;
    } else {
      ended_ = true;
      if (decoder_->failed() && !hasCurrent_) return false;
    }
  }
}

QImage VideoFrameSource::scaled(QSize box) {
  const QSize fitted = displaySize_.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  const auto format = static_cast<AVPixelFormat>(current_->format);
  scaler_ = sws_getCachedContext(scaler_, current_->width, current_->height, format, fitted.width(),
                                 fitted.height(), AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr,
                                 nullptr);
  if (scaler_ == nullptr) return {};
  QImage image(fitted, QImage::Format_RGB32);
  if (image.isNull()) return {};
  uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
  int strides[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
  if (sws_scale(scaler_, current_->data, current_->linesize, 0, current_->height, planes,
                strides) <= 0)
    return {};
  return image;
}

}  // namespace platform
