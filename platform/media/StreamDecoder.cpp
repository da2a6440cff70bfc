#include "platform/media/StreamDecoder.h"

#include <cmath>

namespace platform {
namespace {

// How far before the time asked a seek goes, tried in turn while a demuxer
// lands after the time: keyframes may be far apart, and some demuxers seek
// by byte position.
constexpr double kBackOffs[] = {0.5, 3, 15, 60};

// Read failures that are no mere end of a damaged stream.
bool readFailure(int error) {
  return error == AVERROR_EXIT || error == AVERROR(ENOMEM) || error == AVERROR(EIO);
}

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
  av_packet_free(&packet_);
  avcodec_free_context(&decoder_);
  input_.reset();
}

bool StreamDecoder::setUp(const std::filesystem::path& path, int stream, AVMediaType type) {
  path_ = path;
  type_ = type;
  input_ = FfmpegInput::open(path);
  if (!input_) return false;
  AVFormatContext* context = input_->context();
  if (stream < 0 || stream >= static_cast<int>(context->nb_streams)) return false;
  const AVCodecParameters* parameters = context->streams[stream]->codecpar;
  if (parameters->codec_type != type) return false;
  const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
  if (codec == nullptr) return false;
  decoder_ = avcodec_alloc_context3(codec);
  if (decoder_ == nullptr || avcodec_parameters_to_context(decoder_, parameters) < 0) return false;
  decoder_->pkt_timebase = context->streams[stream]->time_base;
  if (threads_ == Threads::All) {
    decoder_->thread_count = 0;  // one per core
    decoder_->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
  }
  if (avcodec_open2(decoder_, codec, nullptr) < 0) return false;
  stream_ = stream;
  for (unsigned i = 0; i < context->nb_streams; ++i)
    if (static_cast<int>(i) != stream) context->streams[i]->discard = AVDISCARD_ALL;
  fileStart_ = context->start_time != AV_NOPTS_VALUE
                   ? static_cast<double>(context->start_time) / AV_TIME_BASE
                   : 0.0;
  packet_ = av_packet_alloc();
  fresh_ = true;
  draining_ = ended_ = failed_ = false;
  lastEnd_ = 0;
  return packet_ != nullptr;
}

void StreamDecoder::dropHeld() {
  for (Held& held : held_) av_frame_free(&held.frame);
  held_.clear();
}

void StreamDecoder::handBack(AVFrame* frame, double seconds) {
  AVFrame* kept = av_frame_alloc();
  if (kept == nullptr) {
    failed_ = true;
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
  if (av_seek_frame(input_->context(), stream_, timestamp, AVSEEK_FLAG_BACKWARD) < 0) return false;
  avcodec_flush_buffers(decoder_);
  fresh_ = false;
  dropHeld();
  draining_ = ended_ = false;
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
  while (!ended_ && !failed_) {
    const int received = avcodec_receive_frame(decoder_, frame);
    if (received == 0) return true;
    if (received == AVERROR_EOF) {
      ended_ = true;
    } else if (received != AVERROR(EAGAIN) || draining_) {
      failed_ = true;
    } else {
      const int read = av_read_frame(input_->context(), packet_);
      if (read < 0) {
        if (readFailure(read)) {
          failed_ = true;
        } else {
          // The end of the file, or a damaged stretch nothing follows.
          draining_ = true;
          if (avcodec_send_packet(decoder_, nullptr) < 0) ended_ = true;
        }
      } else {
        // A damaged packet is dropped; the stream goes on.
        if (packet_->stream_index == stream_) avcodec_send_packet(decoder_, packet_);
        av_packet_unref(packet_);
      }
    }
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
