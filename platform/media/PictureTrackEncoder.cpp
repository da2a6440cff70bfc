#include "platform/media/PictureTrackEncoder.h"

#include "platform/media/TimedTracks.h"
#include "platform/media/VideoCodecs.h"

extern "C" {
#include <libavutil/opt.h>
}

namespace platform {
namespace {

// Halfway between 4:3 and 16:9: wider pictures get DV's wide-screen shape.
constexpr double kWideFrom = (4.0 / 3.0 + 16.0 / 9.0) / 2;

AVRational pixelShape(const AVStream& stream) {
  const AVRational shape =
      av_guess_sample_aspect_ratio(nullptr, const_cast<AVStream*>(&stream), nullptr);
  return shape.num > 0 && shape.den > 0 ? shape : AVRational{1, 1};
}

}  // namespace

MediaError PictureTrackEncoder::create(const MovieTrack& track, VideoContainer container,
                                       MuxedFile& file,
                                       std::unique_ptr<PictureTrackEncoder>* made) {
  std::unique_ptr<PictureTrackEncoder> encoder(new PictureTrackEncoder(file));
  if (const MediaError error = encoder->setUp(track, container); error != MediaError::None)
    return error;
  *made = std::move(encoder);
  return MediaError::None;
}

PictureTrackEncoder::~PictureTrackEncoder() {
  av_packet_free(&packet_);
  av_frame_free(&scaled_);
  sws_freeContext(scaler_);
  avcodec_free_context(&encoder_);
  av_frame_free(&lookahead_);
  av_frame_free(&current_);
}

MediaError PictureTrackEncoder::setUp(const MovieTrack& track, VideoContainer container) {
  if (track.segments().empty() || track.TimeScale() <= 0) return MediaError::NoVideoTrack;
  const TrackSegment& first = track.segments().front();
  decoder_ = StreamDecoder::open(first.source, first.sourceStream, AVMEDIA_TYPE_VIDEO);
  if (!decoder_) return MediaError::InvalidMovie;
  current_ = av_frame_alloc();
  lookahead_ = av_frame_alloc();
  packet_ = av_packet_alloc();
  scaled_ = av_frame_alloc();
  if (!current_ || !lookahead_ || !packet_ || !scaled_) return MediaError::OutOfMemory;
  if (const MediaError error = openEncoder(container, track, decoder_->stream());
      error != MediaError::None)
    return error;
  plan(track);
  return MediaError::None;
}

MediaError PictureTrackEncoder::openEncoder(VideoContainer container, const MovieTrack& track,
                                            const AVStream& source) {
  const AVCodec* codec = pictureEncoderFor(container);
  if (codec == nullptr) return MediaError::ExporterNotFound;
  encoder_ = avcodec_alloc_context3(codec);
  if (encoder_ == nullptr) return MediaError::OutOfMemory;

  const AVRational sourceShape = pixelShape(source);
  AVDictionary* options = nullptr;
  if (isDv(container)) {
    const DvFrame dv = dvFrameFor(frameRateOf(source));
    const double aspect =
        static_cast<double>(source.codecpar->width) * av_q2d(sourceShape) / source.codecpar->height;
    encoder_->width = dv.width;
    encoder_->height = dv.height;
    encoder_->pix_fmt = dv.pixelFormat;
    encoder_->sample_aspect_ratio = aspect >= kWideFrom ? dv.wideAspect : dv.standardAspect;
    rate_ = dv.rate;
  } else {
    // 4:2:0 pictures have even sides.
    encoder_->width = track.Width() & ~1;
    encoder_->height = track.Height() & ~1;
    if (encoder_->width < 2 || encoder_->height < 2) return MediaError::BadFormat;
    encoder_->pix_fmt = AV_PIX_FMT_YUV420P;
    const bool sourceSize =
        track.Width() == source.codecpar->width && track.Height() == source.codecpar->height;
    encoder_->sample_aspect_ratio = sourceSize ? sourceShape : AVRational{1, 1};
    rate_ = frameRateOf(source);
    av_dict_set(&options, "preset", "veryfast", 0);
    av_dict_set(&options, "crf", "20", 0);
    // Apple's players of M4V files take the main profile.
    if (container == VideoContainer::M4v) av_dict_set(&options, "profile", "main", 0);
  }
  encoder_->time_base = av_inv_q(rate_);
  encoder_->framerate = rate_;
  if (file_.wantsGlobalHeader()) encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  const int opened = avcodec_open2(encoder_, codec, &options);
  av_dict_free(&options);
  if (opened < 0)
    return opened == AVERROR(ENOMEM) ? MediaError::OutOfMemory : MediaError::BadFormat;
  stream_ = file_.addStream(*encoder_);
  if (stream_ == nullptr) return MediaError::OutOfMemory;

  scaled_->format = encoder_->pix_fmt;
  scaled_->width = encoder_->width;
  scaled_->height = encoder_->height;
  if (av_frame_get_buffer(scaled_, 0) < 0) return MediaError::OutOfMemory;
  return MediaError::None;
}

std::int64_t PictureTrackEncoder::gridPoint(std::int64_t unit, int timeScale) const {
  // The first grid point whose time, in the track's units rounded to the
  // nearest, is at or after unit.
  const auto num = static_cast<__int128>(rate_.num);
  const auto perPoint = static_cast<__int128>(rate_.den) * timeScale;
  const auto unitOf = [&](std::int64_t point) {
    return static_cast<std::int64_t>((point * perPoint * 2 + num) / (2 * num));
  };
  auto point = static_cast<std::int64_t>(static_cast<__int128>(unit) * num / perPoint);
  while (point > 0 && unitOf(point - 1) >= unit) --point;
  while (unitOf(point) < unit) ++point;
  return point;
}

void PictureTrackEncoder::plan(const MovieTrack& track) {
  for (const TrackSegment& segment : track.segments()) {
    Stretch stretch{segment, gridPoint(segment.start, track.TimeScale()),
                    gridPoint(segment.end(), track.TimeScale())};
    if (stretch.end > stretch.first) {
      total_ += stretch.end - stretch.first;
      plan_.push_back(std::move(stretch));
    }
  }
  // A part shorter than a frame still shows the picture at its start.
  if (plan_.empty()) {
    const TrackSegment& segment = track.segments().front();
    const std::int64_t point = gridPoint(segment.start, track.TimeScale());
    plan_.push_back({segment, point, point + 1});
    total_ = 1;
  }
  point_ = plan_.front().first;
}

double PictureTrackEncoder::seconds() const { return static_cast<double>(total_) / av_q2d(rate_); }

double PictureTrackEncoder::doneSeconds() const {
  return static_cast<double>(done_) / av_q2d(rate_);
}

MediaError PictureTrackEncoder::step() {
  if (finished()) return MediaError::None;
  const Stretch& stretch = plan_[segment_];
  if (point_ == stretch.first) {
    if (const MediaError error = startStretch(); error != MediaError::None) return error;
  }
  if (const MediaError error = pickPicture(point_); error != MediaError::None) return error;
  if (const MediaError error = encode(scaled_); error != MediaError::None) return error;
  if (++point_ == stretch.end) {
    decoder_.reset();
    if (++segment_ < plan_.size()) point_ = plan_[segment_].first;
  }
  return MediaError::None;
}

MediaError PictureTrackEncoder::startStretch() {
  const TrackSegment& segment = plan_[segment_].segment;
  if (!decoder_)
    decoder_ = StreamDecoder::open(segment.source, segment.sourceStream, AVMEDIA_TYPE_VIDEO);
  if (!decoder_) return MediaError::InvalidMovie;
  av_frame_unref(current_);
  hasCurrent_ = false;
  scaledIsCurrent_ = false;
  if (!decoder_->seekBefore((static_cast<double>(point_) + 0.5) / av_q2d(rate_)))
    return MediaError::CodecFailed;
  hasLookahead_ = decoder_->next(lookahead_, &lookaheadTime_);
  return decoder_->failed() ? MediaError::CodecFailed : MediaError::None;
}

MediaError PictureTrackEncoder::pickPicture(std::int64_t point) {
  const double limit = (static_cast<double>(point) + 0.5) / av_q2d(rate_);
  const auto advance = [this] {
    std::swap(current_, lookahead_);
    hasCurrent_ = true;
    scaledIsCurrent_ = false;
    hasLookahead_ = decoder_->next(lookahead_, &lookaheadTime_);
  };
  while (hasLookahead_ && lookaheadTime_ <= limit) advance();
  // Before the stream's first picture, that picture stands in.
  if (!hasCurrent_ && hasLookahead_) advance();
  if (decoder_->failed() || !hasCurrent_) return MediaError::CodecFailed;
  if (scaledIsCurrent_) return MediaError::None;

  const auto format = static_cast<AVPixelFormat>(current_->format);
  if (current_->width < 1 || current_->height < 1 || current_->width > kLargestPicture ||
      current_->height > kLargestPicture || format == AV_PIX_FMT_NONE)
    return MediaError::CodecFailed;
  scaler_ = sws_getCachedContext(scaler_, current_->width, current_->height, format,
                                 encoder_->width, encoder_->height, encoder_->pix_fmt, SWS_BICUBIC,
                                 nullptr, nullptr, nullptr);
  if (scaler_ == nullptr) return MediaError::CodecFailed;
  if (av_frame_make_writable(scaled_) < 0) return MediaError::OutOfMemory;
  if (sws_scale(scaler_, current_->data, current_->linesize, 0, current_->height, scaled_->data,
                scaled_->linesize) <= 0)
    return MediaError::CodecFailed;
  scaledIsCurrent_ = true;
  return MediaError::None;
}

MediaError PictureTrackEncoder::encode(AVFrame* frame) {
  if (frame != nullptr) {
    frame->pts = done_++;
    frame->pict_type = AV_PICTURE_TYPE_NONE;
  }
  if (avcodec_send_frame(encoder_, frame) < 0) return MediaError::CodecFailed;
  for (;;) {
    const int received = avcodec_receive_packet(encoder_, packet_);
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return MediaError::None;
    if (received < 0) return MediaError::CodecFailed;
    packet_->stream_index = stream_->index;
    // One frame each: the muxer then knows how long the last one lasts.
    if (packet_->duration <= 0) packet_->duration = 1;
    if (const MediaError error = file_.write(packet_, encoder_->time_base);
        error != MediaError::None)
      return error;
  }
}

MediaError PictureTrackEncoder::finish() { return encode(nullptr); }

}  // namespace platform
