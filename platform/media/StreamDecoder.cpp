#include "platform/media/StreamDecoder.h"

#include <cmath>

namespace platform {
namespace {

// How far before the time asked a seek goes, tried in turn while a demuxer
// lands after the time: keyframes may be far apart, and some demuxers seek
// by byte position.
constexpr double kBackOffs[] = {0.5, 3, 15, 60};

}  // namespace

std::unique_ptr<StreamDecoder> StreamDecoder::open(const std::filesystem::path& path, int stream,
                                                   AVMediaType type, Threads threads) {
  std::unique_ptr<StreamDecoder> decoder(new StreamDecoder());
  decoder->threads_ = threads;
  if (!decoder->setUp(path, stream, type)) return nullptr;
  return decoder;
}

StreamDecoder::~StreamDecoder() { release(); }

void StreamDecoder::release() {
  dropHeld();
  decoder_.reset();
  input_.reset();
}

bool StreamDecoder::setUp(const std::filesystem::path& path, int stream, AVMediaType type) {
  path_ = path;
  type_ = type;
  input_ = FfmpegInput::open(path);
  if (!input_) return false;
  decoder_ = FrameDecoder::open(*input_, stream, type, threads_);
  if (!decoder_) return false;
  stream_ = stream;
  const AVFormatContext* context = input_->context();
  fileStartStamp_ = context->start_time != AV_NOPTS_VALUE ? context->start_time : 0;
  fileStart_ = static_cast<double>(fileStartStamp_) / AV_TIME_BASE;
  fresh_ = true;
  failed_ = outOfMemory_ = false;
  lastEnd_ = 0;
  return true;
}

void StreamDecoder::dropHeld() {
  for (Held& held : held_) av_frame_free(&held.frame);
  held_.clear();
}

void StreamDecoder::handBack(AVFrame* frame, double seconds) {
  AVFrame* kept = av_frame_alloc();
  if (kept == nullptr) {
    failed_ = outOfMemory_ = true;
    return;
  }
  av_frame_move_ref(kept, frame);
  held_.push_back({kept, seconds});
}

bool StreamDecoder::seekBefore(double seconds) {
  if (failed_) return false;
  if (seconds <= 0 && fresh_) return true;
  for (const double back : kBackOffs) {
    const double target = seconds - back;
    if (target <= 0 || !seekTo(target)) break;
    AVFrame* first = av_frame_alloc();
    if (first == nullptr) return false;
    double firstTime = 0;
    const bool decoded = decode(first, &firstTime);
    if (decoded) handBack(first, firstTime);
    av_frame_free(&first);
    if (failed_) return false;
    if (decoded && firstTime <= seconds) return true;
  }
  // From the start: a fresh demuxer reads every demuxer's files the same way.
  const std::filesystem::path path = path_;
  const int stream = stream_;
  release();
  if (!setUp(path, stream, type_)) {
    failed_ = true;
    return false;
  }
  return true;
}

bool StreamDecoder::seekTo(double seconds) {
  const AVStream& avStream = stream();
  const auto timestamp =
      static_cast<std::int64_t>(std::floor((seconds + fileStart_) / av_q2d(avStream.time_base)));
  input_->armDeadline();
  if (!decoder_->seek(timestamp)) return false;
  fresh_ = false;
  dropHeld();
  lastEnd_ = seconds;
  return true;
}

bool StreamDecoder::next(AVFrame* frame, double* seconds) {
  if (failed_) return false;
  if (!held_.empty()) {
    Held held = held_.back();
    held_.pop_back();
    av_frame_unref(frame);
    av_frame_move_ref(frame, held.frame);
    av_frame_free(&held.frame);
    *seconds = held.seconds;
    return true;
  }
  return decode(frame, seconds);
}

bool StreamDecoder::decode(AVFrame* frame, double* seconds) {
  av_frame_unref(frame);
  if (!receive(frame)) return false;
  *seconds = timeOf(*frame);
  return true;
}

bool StreamDecoder::receive(AVFrame* frame) {
  input_->armDeadline();
  fresh_ = false;
  if (decoder_->receive(frame)) return true;
  if (decoder_->failed()) {
    failed_ = true;
    outOfMemory_ = decoder_->outOfMemory();
  }
  return false;
}

double StreamDecoder::timeOf(const AVFrame& frame) {
  const AVStream& avStream = stream();
  const std::int64_t stamp = frame.best_effort_timestamp;
  const double seconds =
      stamp != AV_NOPTS_VALUE ? stamp * av_q2d(avStream.time_base) - fileStart_ : lastEnd_;
  double length = 0;
  if (type_ == AVMEDIA_TYPE_AUDIO && frame.sample_rate > 0) {
    length = static_cast<double>(frame.nb_samples) / frame.sample_rate;
  } else if (frame.pkt_duration > 0) {
    length = frame.pkt_duration * av_q2d(avStream.time_base);
  }
  lastEnd_ = seconds + length;
  return seconds;
}

}  // namespace platform
