#include "platform/media/PictureTrackEncoder.h"

#include "platform/media/CutStamp.h"
#include "platform/media/PictureEncoderCarry.h"
#include "platform/media/PictureMemory.h"
#include "platform/media/TimedTracks.h"
#include "platform/media/VideoCodecs.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

extern "C" {
#include <libavutil/opt.h>
}

namespace platform {
namespace {

// Halfway between 4:3 and 16:9: wider pictures get DV's wide-screen shape.
constexpr double kWideFrom = (4.0 / 3.0 + 16.0 / 9.0) / 2;
// A picture exactly half a DV frame after a grid point (every other one of a
// 50 fps source) belongs to it however its time rounds in a double.
constexpr double kGridTieSeconds = 1e-6;
// Likewise a part's first picture exactly half a frame after its start is
// where its pictures start, not a stream that starts late.
constexpr double kLateTieSeconds = 1e-6;
// The tie tolerance is reduced to fractions this small, which keeps the
// exact cuts within 128 bits.
constexpr int kMostToleranceDenominator = 1 << 20;

AVRational pixelShape(const AVStream& stream) {
  const AVRational shape =
      av_guess_sample_aspect_ratio(nullptr, const_cast<AVStream*>(&stream), nullptr);
  return shape.num > 0 && shape.den > 0 ? shape : AVRational{1, 1};
}

// The shape of a picture at the track's size: the source's own only at the
// source's size.
AVRational trackPixelShape(const MovieTrack& track, int sourceWidth, int sourceHeight,
                           AVRational sourceShape) {
  const bool sourceSize = track.Width() == sourceWidth && track.Height() == sourceHeight;
  return sourceSize ? sourceShape : AVRational{1, 1};
}

bool sameStretch(const TrackSegment& a, const TrackSegment& b) {
  return a.source == b.source && a.kind == b.kind && a.sourceStream == b.sourceStream &&
         a.start == b.start && a.frames == b.frames;
}

// The grid points k of a rate num/den whose times plus half a frame,
// k * den / num + den / (2 * num), lie in (start, end] of a track counting
// timeScale units a second: [first, end).
std::pair<std::int64_t, std::int64_t> gridPoints(std::int64_t start, std::int64_t end,
                                                 AVRational rate, int timeScale) {
  using Wide = __int128;
  const Wide perHalfFrame = static_cast<Wide>(rate.den) * timeScale;
  const auto halfFrames = [&](std::int64_t unit) {
    return static_cast<Wide>(unit) * 2 * rate.num / perHalfFrame;  // whole half frames up to unit
  };
  // 2k + 1 > 2 * num * start / perHalfFrame, and 2k + 1 <= 2 * num * end / perHalfFrame.
  const Wide first = (halfFrames(start) + 1) / 2;
  const Wide last = (halfFrames(end) + 1) / 2;
  return {static_cast<std::int64_t>(first), static_cast<std::int64_t>(last)};
}

}  // namespace

MediaError PictureTrackEncoder::create(const MovieTrack& track, VideoContainer container,
                                       MuxedFile& file, DecoderShelf* shelf,
                                       PictureEncoderCarry* carry,
                                       std::unique_ptr<PictureTrackEncoder>* made) {
  if (carry != nullptr) {
    // One that does not fit goes before a new one is set up.
    if (std::unique_ptr<PictureTrackEncoder> carried = carry->take();
        carried && carried->goesOnWith(track, container)) {
      if (const MediaError error = carried->adopt(track, file, shelf); error != MediaError::None)
        return error;
      *made = std::move(carried);
      return MediaError::None;
    }
  }
  std::unique_ptr<PictureTrackEncoder> encoder(new PictureTrackEncoder(file, shelf, carry));
  if (const MediaError error = encoder->setUp(track, container); error != MediaError::None)
    return error;
  *made = std::move(encoder);
  return MediaError::None;
}

PictureTrackEncoder::~PictureTrackEncoder() {
  dropQueued();
  av_packet_free(&held_);
  av_packet_free(&packet_);
  av_frame_free(&scaled_);
  sws_freeContext(scaler_);
  avcodec_free_context(&encoder_);
}

MediaError PictureTrackEncoder::setUp(const MovieTrack& track, VideoContainer container) {
  if (track.segments().empty() || track.TimeScale() <= 0) return MediaError::NoVideoTrack;
  segments_ = track.segments();
  timeScale_ = track.TimeScale();
  container_ = container;
  onGrid_ = isDv(container);
  packet_ = av_packet_alloc();
  held_ = av_packet_alloc();
  scaled_ = av_frame_alloc();
  if (!packet_ || !held_ || !scaled_) return MediaError::OutOfMemory;
  // The first segment's stream tells the encoder what it gets.
  if (const MediaError error = onGrid_ ? startOnGrid() : startOnSourceTimes();
      error != MediaError::None)
    return error;
  if (const MediaError error = openEncoder(container, track); error != MediaError::None)
    return error;

  if (onGrid_) {
    std::int64_t points = 0;
    for (const TrackSegment& segment : segments_) {
      const auto [first, end] = gridPoints(segment.start, segment.end(), rate_, timeScale_);
      points += std::max<std::int64_t>(0, end - first);
    }
    total_ = static_cast<double>(std::max<std::int64_t>(points, 1)) / av_q2d(rate_);
  } else {
    for (const TrackSegment& segment : segments_)
      total_ += static_cast<double>(segment.frames) / timeScale_;
  }
  return MediaError::None;
}

MediaError PictureTrackEncoder::openEncoder(VideoContainer container, const MovieTrack& track) {
  const AVStream& source = reader_.stream();
  const AVCodec* codec = pictureEncoderFor(container);
  if (codec == nullptr) return MediaError::ExporterNotFound;
  encoder_ = avcodec_alloc_context3(codec);
  if (encoder_ == nullptr) return MediaError::OutOfMemory;

  const AVRational sourceShape = pixelShape(source);
  AVDictionary* options = nullptr;
  if (onGrid_) {
    const DvFrame dv = dvFrameFor(frameRateOf(source));
    const double aspect =
        static_cast<double>(source.codecpar->width) * av_q2d(sourceShape) / source.codecpar->height;
    encoder_->width = dv.width;
    encoder_->height = dv.height;
    encoder_->pix_fmt = dv.pixelFormat;
    encoder_->sample_aspect_ratio = aspect >= kWideFrom ? dv.wideAspect : dv.standardAspect;
    encoder_->time_base = av_inv_q(rate_);
  } else {
    // 4:2:0 pictures have even sides.
    encoder_->width = track.Width() & ~1;
    encoder_->height = track.Height() & ~1;
    if (encoder_->width < 2 || encoder_->height < 2) return MediaError::BadFormat;
    encoder_->pix_fmt = AV_PIX_FMT_YUV420P;
    sourceWidth_ = source.codecpar->width;
    sourceHeight_ = source.codecpar->height;
    sourceShape_ = sourceShape;
    encoder_->sample_aspect_ratio =
        trackPixelShape(track, sourceWidth_, sourceHeight_, sourceShape_);
    encoder_->time_base = timeBase_;
    av_dict_set(&options, "preset", "veryfast", 0);
    av_dict_set(&options, "crf", "20", 0);
    if (const std::string load = PictureMemory::encoderOptions(encoder_->width, encoder_->height);
        !load.empty())
      av_dict_set(&options, "x264-params", load.c_str(), 0);
    // A part carried on from the one before starts with a forced keyframe,
    // which must be one that a player can start from.
    av_dict_set(&options, "forced-idr", "1", 0);
    // Apple's players of M4V files take the main profile.
    if (container == VideoContainer::M4v) av_dict_set(&options, "profile", "main", 0);
  }
  encoder_->framerate = rate_;
  encoder_->thread_count = 0;  // one per core
  if (file_->wantsGlobalHeader()) encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  errno = 0;
  const int opened = avcodec_open2(encoder_, codec, &options);
  av_dict_free(&options);
  if (opened < 0) return codecFailure(opened, MediaError::BadFormat);
  stream_ = file_->addStream(*encoder_);
  if (stream_ == nullptr) return MediaError::OutOfMemory;

  scaled_->format = encoder_->pix_fmt;
  scaled_->width = encoder_->width;
  scaled_->height = encoder_->height;
  if (av_frame_get_buffer(scaled_, 0) < 0) return MediaError::OutOfMemory;
  return MediaError::None;
}

double PictureTrackEncoder::doneSeconds() const {
  return static_cast<double>(nextTime_) * av_q2d(timeBase_);
}

MediaError PictureTrackEncoder::step() {
  if (const MediaError error = writeQueued(); error != MediaError::None) return error;
  if (finished()) return MediaError::None;
  return onGrid_ ? stepOnGrid() : stepOnSourceTimes();
}

SourceSpan PictureTrackEncoder::sourceSpan() const {
  SourceSpan span{spanStart_, spanEnd_, partStart_};
  if (spanEnd_) {
    span.reached = *spanEnd_;
  } else if (reader_.hasAhead()) {
    // A picture still to come in the part: the part goes on past it.
    span.reached = std::max(partStart_, reader_.aheadTime());
  }
  if (finished()) {
    if (!span.start) span.start = partStart_;
    if (!span.end) span.end = std::max(*span.start, partEnd_);
  }
  return span;
}

// ---- Carrying the encoder on to the next part ----

bool PictureTrackEncoder::goesOnWith(const MovieTrack& track, VideoContainer container) const {
  if (!carriedOn_ || container != container_ || track.TimeScale() != timeScale_ ||
      track.segments().size() != 1 || !sameStretch(track.segments().front(), segments_.front()))
    return false;
  const AVRational shape = trackPixelShape(track, sourceWidth_, sourceHeight_, sourceShape_);
  return encoder_->width == (track.Width() & ~1) && encoder_->height == (track.Height() & ~1) &&
         av_cmp_q(encoder_->sample_aspect_ratio, shape) == 0;
}

MediaError PictureTrackEncoder::adopt(const MovieTrack& track, MuxedFile& file,
                                      DecoderShelf* shelf) {
  file_ = &file;
  shelf_ = shelf;
  stream_ = file.addStream(*encoder_);
  if (stream_ == nullptr) return MediaError::OutOfMemory;
  carriedOn_ = false;
  nextPartFrom_ = kNoNextPart;
  fileOffset_ = timelineOffset_;
  firstDts_ = AV_NOPTS_VALUE;
  total_ = static_cast<double>(track.segments().front().frames) / timeScale_;
  return MediaError::None;
}

MediaError PictureTrackEncoder::runOn() {
  if (drained_ || carry_ == nullptr || onGrid_ || segments_.size() != 1 || !carry_->nextPart())
    return MediaError::None;
  const PictureEncoderCarry::Stretch next = *carry_->nextPart();
  TrackSegment following = segments_.front();
  // Converted as the part movie's track converts it.
  following.start = std::llround(next.start * timeScale_);
  following.frames = std::llround((next.start + next.length) * timeScale_) - following.start;
  if (following.start != segments_.front().end() || following.frames <= 0) return MediaError::None;
  nextPartFrom_ = timelineOffset_ + nextTime_;
  timelineOffset_ = nextPartFrom_;
  segments_ = {following};
  segment_ = 0;
  started_ = false;
  offset_ = 0;
  nextTime_ = 0;
  forceKeyframe_ = true;
  // Until the keyframe's packet: every packet of this part comes before it.
  // A next part that cannot be read is encoded again by an encoder of its own.
  while (queued_.empty() && !finished())
    if (stepOnSourceTimes() != MediaError::None) return MediaError::None;
  if (queued_.empty()) {
    // A next part too short to get there is in the encoder whole: emptying
    // it leaves all of that part's packets waiting.
    drained_ = true;
    if (const MediaError error = send(nullptr); error != MediaError::None) return error;
  }
  carriedOn_ = !queued_.empty();
  return MediaError::None;
}

MediaError PictureTrackEncoder::writeQueued() {
  while (!queued_.empty()) {
    AVPacket* packet = queued_.front();
    queued_.pop_front();
    const MediaError error = deliver(packet);
    av_packet_free(&packet);
    if (error != MediaError::None) return error;
  }
  return MediaError::None;
}

void PictureTrackEncoder::dropQueued() {
  for (AVPacket* packet : queued_) av_packet_free(&packet);
  queued_.clear();
}

// ---- Source times ----

MediaError PictureTrackEncoder::startOnSourceTimes() {
  const TrackSegment& segment = segments_[segment_];
  partStart_ = static_cast<double>(segment.start) / timeScale_;
  partEnd_ = static_cast<double>(segment.end()) / timeScale_;
  spanStart_.reset();
  spanEnd_.reset();
  if (!started_) {
    // Half a frame before the start may still belong to the part; no rate
    // has half a frame longer than this.
    constexpr double kLongestHalfFrame = 0.5;
    if (const MediaError error =
            reader_.start(segment, partStart_, partStart_ - kLongestHalfFrame, shelf_);
        error != MediaError::None)
      return error;
    // The first segment's stream decides the rate and time unit of the part.
    if (segment_ == 0) {
      rate_ = frameRateOf(reader_.stream());
      timeBase_ = reader_.stream().time_base;
      const AVRational grid = pictureGridRateOf(reader_.stream());
      av_reduce(&tieTolerance_.num, &tieTolerance_.den, grid.den, std::int64_t{2} * grid.num,
                kMostToleranceDenominator);
      halfFrame_ = av_q2d(tieTolerance_);
    }
    started_ = true;
  }
  startCut_ = cutAt(segment.start);
  endCut_ = cutAt(segment.end());
  // The pictures of earlier parts; the movie's first part takes everything
  // before it too.
  if (segment.start > 0)
    while (reader_.hasAhead() && aheadBefore(startCut_))
      if (const MediaError error = reader_.advance(); error != MediaError::None) return error;
  firstOfSegment_ = true;
  return MediaError::None;
}

PictureTrackEncoder::Cut PictureTrackEncoder::cutAt(std::int64_t units) const {
  return {static_cast<double>(units) / timeScale_,
          lastStampBeforeCut(units, timeScale_, reader_.fileStart(), tieTolerance_,
                             reader_.stream().time_base)};
}

bool PictureTrackEncoder::aheadBefore(const Cut& cut) const {
  const std::int64_t stamp = reader_.aheadStamp();
  if (cut.lastStamp && stamp != AV_NOPTS_VALUE) return stamp <= *cut.lastStamp;
  return reader_.aheadTime() + halfFrame_ <= cut.seconds;
}

std::int64_t PictureTrackEncoder::outputTime(double seconds) const {
  return offset_ + std::llround((seconds - base_) / av_q2d(timeBase_));
}

MediaError PictureTrackEncoder::stepOnSourceTimes() {
  if (!started_)
    if (const MediaError error = startOnSourceTimes(); error != MediaError::None) return error;
  const bool inPart = reader_.hasAhead() && aheadBefore(endCut_);
  if (!inPart) {
    if (firstOfSegment_) {
      // Shorter than a frame: the picture showing at its start.
      if (!reader_.hasCurrent())
        if (const MediaError error = reader_.advance(); error != MediaError::None) return error;
      if (!reader_.hasCurrent()) return MediaError::CodecFailed;
      spanStart_ = partStart_;
      spanEnd_ = partEnd_;
      const std::int64_t length = std::llround((partEnd_ - partStart_) / av_q2d(timeBase_));
      if (const MediaError error =
              encode(reader_.current(), offset_, std::max<std::int64_t>(1, length));
          error != MediaError::None)
        return error;
    }
    endSegment();
    return MediaError::None;
  }
  if (const MediaError error = reader_.advance(); error != MediaError::None) return error;
  std::int64_t time = nextTime_;
  if (firstOfSegment_) {
    // A stream that starts late in the part shows its first picture from
    // the part's start; otherwise the part starts with its first picture.
    base_ = reader_.currentTime() - partStart_ > halfFrame_ + kLateTieSeconds
                ? partStart_
                : reader_.currentTime();
    spanStart_ = base_;
    firstOfSegment_ = false;
  } else {
    time = std::max(outputTime(reader_.currentTime()), nextTime_);
  }
  // Each picture lasts until the next, which may be the next part's first;
  // a last picture that would stand on far past the part's end stops there.
  const std::int64_t frame = std::llround(1 / av_q2d(rate_) / av_q2d(timeBase_));
  std::int64_t until = time + frame;
  if (!reader_.hasAhead()) {
    // The last picture of the source: it and the part run to the part's end.
    until = std::max(time + 1, outputTime(partEnd_));
    spanEnd_ = partEnd_;
  } else {
    const std::int64_t next = outputTime(reader_.aheadTime());
    until = next;
    if (!aheadBefore(endCut_)) {
      until = std::min(until, std::max(time + frame, outputTime(partEnd_)));
      spanEnd_ = until == next ? reader_.aheadTime()
                               : base_ + static_cast<double>(until - offset_) * av_q2d(timeBase_);
    }
  }
  return encode(reader_.current(), time, std::max<std::int64_t>(1, until - time));
}

// ---- The DV grid ----

MediaError PictureTrackEncoder::startOnGrid() {
  const TrackSegment& segment = segments_[segment_];
  if (segment_ == 0 && !started_) {
    // The rate comes from the stream, which the reader opens below.
    if (const MediaError error =
            reader_.start(segment, static_cast<double>(segment.start) / timeScale_,
                          static_cast<double>(segment.start) / timeScale_, shelf_);
        error != MediaError::None)
      return error;
    rate_ = dvFrameFor(frameRateOf(reader_.stream())).rate;
    timeBase_ = av_inv_q(rate_);
    halfFrame_ = 0.5 / av_q2d(rate_);
    started_ = true;
  }
  auto [first, end] = gridPoints(segment.start, segment.end(), rate_, timeScale_);
  // A part shorter than a frame still shows the picture at its start.
  if (end <= first && segments_.size() == 1) end = first + 1;
  point_ = first;
  gridEnd_ = end;
  spanStart_ = static_cast<double>(first) * rate_.den / rate_.num;
  spanEnd_ = static_cast<double>(end) * rate_.den / rate_.num;
  if (!started_ && point_ < gridEnd_) {
    const double seekTo = (static_cast<double>(point_) + 0.5) / av_q2d(rate_);
    if (const MediaError error =
            reader_.start(segment, static_cast<double>(segment.start) / timeScale_, seekTo, shelf_);
        error != MediaError::None)
      return error;
    started_ = true;
  }
  return MediaError::None;
}

MediaError PictureTrackEncoder::stepOnGrid() {
  if (!started_)
    if (const MediaError error = startOnGrid(); error != MediaError::None) return error;
  if (point_ >= gridEnd_) {
    endSegment();
    return MediaError::None;
  }
  const double limit = (static_cast<double>(point_) + 0.5) / av_q2d(rate_) + kGridTieSeconds;
  while (reader_.hasAhead() && reader_.aheadTime() <= limit)
    if (const MediaError error = reader_.advance(); error != MediaError::None) return error;
  // Before the stream's first picture, that picture stands in.
  if (!reader_.hasCurrent())
    if (const MediaError error = reader_.advance(); error != MediaError::None) return error;
  if (!reader_.hasCurrent()) return MediaError::CodecFailed;
  if (const MediaError error = encode(reader_.current(), nextTime_, 1); error != MediaError::None)
    return error;
  if (++point_ == gridEnd_) endSegment();
  return MediaError::None;
}

void PictureTrackEncoder::endSegment() {
  reader_.stop(shelf_, static_cast<double>(segments_[segment_].end()) / timeScale_);
  started_ = false;
  offset_ = nextTime_;
  ++segment_;
}

// ---- Encoding ----

MediaError PictureTrackEncoder::fitted(AVFrame* picture, AVFrame** result) {
  const auto format = static_cast<AVPixelFormat>(picture->format);
  if (picture->width < 1 || picture->height < 1 || picture->width > kLargestPicture ||
      picture->height > kLargestPicture || format == AV_PIX_FMT_NONE)
    return MediaError::CodecFailed;
  if (format == encoder_->pix_fmt && picture->width == encoder_->width &&
      picture->height == encoder_->height) {
    *result = picture;
    return MediaError::None;
  }
  *result = scaled_;
  if (scaledSerial_ == reader_.currentSerial() && picture == reader_.current())
    return MediaError::None;
  if (scaler_ == nullptr || scaledFromWidth_ != picture->width ||
      scaledFromHeight_ != picture->height || scaledFromFormat_ != format) {
    sws_freeContext(scaler_);
    scaler_ = sws_alloc_context();
    if (scaler_ == nullptr) return MediaError::OutOfMemory;
    av_opt_set_int(scaler_, "srcw", picture->width, 0);
    av_opt_set_int(scaler_, "srch", picture->height, 0);
    av_opt_set_int(scaler_, "src_format", format, 0);
    av_opt_set_int(scaler_, "dstw", encoder_->width, 0);
    av_opt_set_int(scaler_, "dsth", encoder_->height, 0);
    av_opt_set_int(scaler_, "dst_format", encoder_->pix_fmt, 0);
    av_opt_set_int(scaler_, "sws_flags", SWS_BICUBIC, 0);
    av_opt_set_int(scaler_, "threads", 0, 0);  // slices on every core
    if (const int made = sws_init_context(scaler_, nullptr, nullptr); made < 0) {
      sws_freeContext(scaler_);
      scaler_ = nullptr;
      return codecFailure(made);
    }
    scaledFromWidth_ = picture->width;
    scaledFromHeight_ = picture->height;
    scaledFromFormat_ = format;
  }
  if (av_frame_make_writable(scaled_) < 0) return MediaError::OutOfMemory;
  if (const int scaled = sws_scale_frame(scaler_, scaled_, picture); scaled < 0)
    return codecFailure(scaled);
  scaledSerial_ = reader_.currentSerial();
  return MediaError::None;
}

MediaError PictureTrackEncoder::encode(AVFrame* picture, std::int64_t pts, std::int64_t duration) {
  AVFrame* frame = nullptr;
  if (const MediaError error = fitted(picture, &frame); error != MediaError::None) return error;
  frame->pts = timelineOffset_ + pts;
  // A decoded keyframe is no reason for the encoder to make one.
  frame->pict_type = forceKeyframe_ ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
  forceKeyframe_ = false;
  durations_[frame->pts] = duration;
  nextTime_ = pts + duration;
  return send(frame);
}

MediaError PictureTrackEncoder::send(AVFrame* frame) {
  errno = 0;
  if (const int sent = avcodec_send_frame(encoder_, frame); sent < 0) return codecFailure(sent);
  for (;;) {
    const int received = avcodec_receive_packet(encoder_, packet_);
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return MediaError::None;
    if (received < 0) return codecFailure(received);
    if (const auto found = durations_.find(packet_->pts); found != durations_.end()) {
      packet_->duration = found->second;
      durations_.erase(found);
    }
    if (packet_->duration <= 0) packet_->duration = 1;
    // The next part's packets, from its keyframe on, wait for its file.
    if (!queued_.empty() || packet_->pts >= nextPartFrom_) {
      AVPacket* queued = av_packet_alloc();
      if (queued == nullptr) return MediaError::OutOfMemory;
      av_packet_move_ref(queued, packet_);
      queued_.push_back(queued);
      continue;
    }
    if (const MediaError error = deliver(packet_); error != MediaError::None) return error;
  }
}

MediaError PictureTrackEncoder::deliver(AVPacket* packet) {
  packet->stream_index = stream_->index;
  // The part's file counts from its own first picture.
  if (packet->pts != AV_NOPTS_VALUE) packet->pts -= fileOffset_;
  if (packet->dts != AV_NOPTS_VALUE) packet->dts -= fileOffset_;
  if (firstDts_ == AV_NOPTS_VALUE) firstDts_ = packet->dts;
  // Each packet waits for the next: the last one's length is set at the end.
  if (hasHeld_)
    if (const MediaError error = file_->write(held_, encoder_->time_base);
        error != MediaError::None)
      return error;
  av_packet_move_ref(held_, packet);
  hasHeld_ = true;
  return MediaError::None;
}

MediaError PictureTrackEncoder::finish() {
  if (const MediaError error = writeQueued(); error != MediaError::None) return error;
  const std::int64_t end = nextTime_;  // where the part's last picture stops
  if (const MediaError error = runOn(); error != MediaError::None) return error;
  if (!carriedOn_) {
    if (!drained_)
      if (const MediaError error = send(nullptr); error != MediaError::None) return error;
    dropQueued();
  }
  if (hasHeld_) {
    // The muxer counts the stream's length to the end of the last packet in
    // decoding order; that end is where the last picture shown stops.
    const std::int64_t toEnd = end + firstDts_ - held_->dts;
    if (toEnd > 0) held_->duration = toEnd;
    hasHeld_ = false;
    if (const MediaError error = file_->write(held_, encoder_->time_base);
        error != MediaError::None)
      return error;
  }
  if (carriedOn_) {
    // The file is the part's alone; the next part brings its own.
    file_ = nullptr;
    stream_ = nullptr;
  }
  return MediaError::None;
}

}  // namespace platform
