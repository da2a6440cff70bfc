#include "platform/media/SoundTrackEncoder.h"

#include "platform/media/VideoCodecs.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

namespace platform {
namespace {

constexpr int kDvRate = 48000;
constexpr int kBitsPerSecondPerChannel = 64000;

bool aacTakes(const AVCodec& codec, int rate) {
  if (codec.supported_samplerates == nullptr) return true;
  for (const int* r = codec.supported_samplerates; *r != 0; ++r)
    if (*r == rate) return true;
  return false;
}

// Sample buffers for the planes of a sample format, av_malloc'd as one block.
class SampleBuffer {
 public:
  SampleBuffer(AVSampleFormat format, int channels) : format_(format), channels_(channels) {
    planes_.assign(static_cast<std::size_t>(channels), nullptr);
  }
  ~SampleBuffer() { release(); }
  SampleBuffer(const SampleBuffer&) = delete;
  SampleBuffer& operator=(const SampleBuffer&) = delete;

  uint8_t** planes() { return planes_.data(); }
  bool reserve(int samples) {
    if (samples <= capacity_) return true;
    release();
    if (av_samples_alloc(planes_.data(), nullptr, channels_, samples, format_, 0) < 0) return false;
    capacity_ = samples;
    return true;
  }

 private:
  void release() {
    if (!planes_.empty()) av_freep(&planes_[0]);
    capacity_ = 0;
  }
  AVSampleFormat format_;
  int channels_;
  int capacity_ = 0;
  std::vector<uint8_t*> planes_;
};

}  // namespace

MediaError SoundTrackEncoder::create(const MovieTrack& track, VideoContainer container,
                                     MuxedFile& file, DecoderShelf* shelf,
                                     std::unique_ptr<SoundTrackEncoder>* made) {
  std::unique_ptr<SoundTrackEncoder> encoder(new SoundTrackEncoder(file, track, shelf));
  if (const MediaError error = encoder->setUp(container); error != MediaError::None) return error;
  *made = std::move(encoder);
  return MediaError::None;
}

SoundTrackEncoder::~SoundTrackEncoder() {
  av_packet_free(&packet_);
  av_frame_free(&block_);
  av_frame_free(&decoded_);
  av_audio_fifo_free(fifo_);
  swr_free(&resampler_);
  avcodec_free_context(&encoder_);
}

MediaError SoundTrackEncoder::setUp(VideoContainer container) {
  if (track_.segments().empty() || track_.SampleRate() <= 0 || track_.Channels() <= 0)
    return MediaError::NoSoundTrack;
  segments_ = track_.segments();
  const AVCodec* codec = soundEncoderFor(container);
  if (codec == nullptr) return MediaError::ExporterNotFound;
  encoder_ = avcodec_alloc_context3(codec);
  decoded_ = av_frame_alloc();
  block_ = av_frame_alloc();
  packet_ = av_packet_alloc();
  if (!encoder_ || !decoded_ || !block_ || !packet_) return MediaError::OutOfMemory;

  int channels = 2;
  if (isDv(container)) {
    encoder_->sample_rate = kDvRate;
    encoder_->sample_fmt = AV_SAMPLE_FMT_S16;
  } else {
    encoder_->sample_rate = aacTakes(*codec, track_.SampleRate()) ? track_.SampleRate() : kDvRate;
    encoder_->sample_fmt =
        codec->sample_fmts != nullptr ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    channels = track_.Channels() == 1 ? 1 : 2;
    encoder_->bit_rate = kBitsPerSecondPerChannel * channels;
  }
  av_channel_layout_default(&encoder_->ch_layout, channels);
  encoder_->time_base = {1, encoder_->sample_rate};
  if (file_.wantsGlobalHeader()) encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (const int opened = avcodec_open2(encoder_, codec, nullptr); opened < 0)
    return opened == AVERROR(ENOMEM) ? MediaError::OutOfMemory : MediaError::BadFormat;
  stream_ = file_.addStream(*encoder_);
  if (stream_ == nullptr) return MediaError::OutOfMemory;

  blockSize_ = encoder_->frame_size > 0 ? encoder_->frame_size : 1024;
  fifo_ = av_audio_fifo_alloc(encoder_->sample_fmt, channels, blockSize_ * 4);
  if (fifo_ == nullptr) return MediaError::OutOfMemory;
  total_ = outputAt(track_.Frames());
  return MediaError::None;
}

std::int64_t SoundTrackEncoder::outputAt(std::int64_t sourceFrames) const {
  const auto in = static_cast<__int128>(track_.SampleRate());
  return static_cast<std::int64_t>(
      (static_cast<__int128>(sourceFrames) * encoder_->sample_rate + in / 2) / in);
}

void SoundTrackEncoder::lastAtLeast(double seconds) {
  least_ = std::max(least_, static_cast<std::int64_t>(std::ceil(seconds * encoder_->sample_rate)));
  total_ = std::max(total_, least_);
}

void SoundTrackEncoder::follow(const SourceSpan& span) {
  if (!oneSegment() || (following_ && !endOpen_)) return;
  if (!following_) {
    following_ = true;
    endOpen_ = true;
  }
  if (!span.start) return;
  const int rate = track_.SampleRate();
  TrackSegment& segment = segments_.front();
  if (!startKnown_) {
    segment.start = std::llround(*span.start * rate);
    readLimit_ = segment.start;
    startKnown_ = true;
  }
  if (span.end) {
    segment.frames = std::max<std::int64_t>(0, std::llround(*span.end * rate) - segment.start);
    endOpen_ = false;
    blocked_ = false;
    total_ = std::max(outputAt(segment.frames), least_);
  } else if (const std::int64_t reached = std::llround(span.reached * rate); reached > readLimit_) {
    readLimit_ = reached;
    blocked_ = false;
  }
}

double SoundTrackEncoder::seconds() const {
  return static_cast<double>(total_) / encoder_->sample_rate;
}

double SoundTrackEncoder::doneSeconds() const {
  return static_cast<double>(written_) / encoder_->sample_rate;
}

MediaError SoundTrackEncoder::step() {
  if (finished() || waiting()) return MediaError::None;
  const int wanted = static_cast<int>(
      endOpen_ ? blockSize_ : std::min<std::int64_t>(blockSize_, total_ - written_));
  if (const MediaError error = fill(wanted); error != MediaError::None) return error;
  if (endOpen_ && av_audio_fifo_size(fifo_) < wanted) {
    blocked_ = true;
    return MediaError::None;
  }
  // What the sources did not give is silence.
  const int missing = wanted - av_audio_fifo_size(fifo_);
  if (missing > 0)
    if (const MediaError error = pushSilence(missing); error != MediaError::None) return error;

  av_frame_unref(block_);
  block_->nb_samples = wanted;
  block_->format = encoder_->sample_fmt;
  block_->sample_rate = encoder_->sample_rate;
  if (av_channel_layout_copy(&block_->ch_layout, &encoder_->ch_layout) < 0 ||
      av_frame_get_buffer(block_, 0) < 0)
    return MediaError::OutOfMemory;
  if (av_audio_fifo_read(fifo_, reinterpret_cast<void**>(block_->data), wanted) != wanted)
    return MediaError::CodecFailed;
  block_->pts = written_;
  written_ += wanted;
  return encode(block_);
}

MediaError SoundTrackEncoder::fill(int wanted) {
  while (av_audio_fifo_size(fifo_) < wanted && !sourcesEnded_) {
    if (segment_ >= segments_.size()) {
      // Every segment is in; the resampler gives what it still holds.
      sourcesEnded_ = true;
      if (resampler_ != nullptr) return convert(nullptr, 0);
      break;
    }
    const TrackSegment& segment = segments_[segment_];
    // An open end is read only as far as the pictures surely go.
    const std::int64_t until = endOpen_ ? readLimit_ : segment.end();
    if (endOpen_ && next_ >= until) break;
    if (!decoder_)
      if (const MediaError error = startSegment(); error != MediaError::None) return error;
    double seconds = 0;
    bool segmentDone = !endOpen_ && next_ >= segment.end();
    if (!segmentDone && decoder_->next(decoded_, &seconds)) {
      if (decoded_->sample_rate != track_.SampleRate()) return MediaError::CodecFailed;
      // The first frame places the segment; the frames after it follow on.
      if (!positioned_) {
        framePosition_ = std::llround(seconds * track_.SampleRate());
        positioned_ = true;
      }
      const std::int64_t frameStart = framePosition_;
      const std::int64_t frameEnd = frameStart + decoded_->nb_samples;
      const std::int64_t from = std::max(frameStart, next_);
      const std::int64_t to = std::min(frameEnd, until);
      if (const std::int64_t gapEnd = std::min(from, until); gapEnd > next_) {
        if (const MediaError error = pushSourceSilence(gapEnd - next_); error != MediaError::None)
          return error;
        next_ = gapEnd;
      }
      if (to > from)
        if (const MediaError error = feed(*decoded_, from - frameStart, to - from);
            error != MediaError::None)
          return error;
      next_ = std::max(next_, to);
      framePosition_ = frameEnd;
      segmentDone = !endOpen_ && next_ >= segment.end();
      if (frameEnd > until) {
        const double frameSeconds = static_cast<double>(frameStart) / track_.SampleRate();
        if (endOpen_) {
          // The rest comes once the pictures have gone further.
          decoder_->handBack(decoded_, frameSeconds);
          framePosition_ = frameStart;
        } else if (shelf_ != nullptr) {
          // The rest of the frame belongs to what follows the segment.
          decoder_->handBack(decoded_, frameSeconds);
        }
      }
    } else if (!segmentDone) {
      if (decoder_->failed()) return MediaError::CodecFailed;
      // The source ends early: the rest of the segment is silence.
      if (const MediaError error = pushSourceSilence(until - next_); error != MediaError::None)
        return error;
      next_ = until;
      segmentDone = !endOpen_;
    }
    if (segmentDone) endSegment();
  }
  return MediaError::None;
}

MediaError SoundTrackEncoder::startSegment() {
  const TrackSegment& segment = segments_[segment_];
  const double start = static_cast<double>(segment.start) / track_.SampleRate();
  if (shelf_ != nullptr)
    decoder_ = shelf_->take(segment.source, segment.sourceStream, AVMEDIA_TYPE_AUDIO, start);
  if (!decoder_) {
    decoder_ = StreamDecoder::open(segment.source, segment.sourceStream, AVMEDIA_TYPE_AUDIO);
    if (!decoder_) return MediaError::InvalidMovie;
    if (!decoder_->seekBefore(start)) return MediaError::CodecFailed;
  }
  next_ = segment.start;
  positioned_ = false;
  return MediaError::None;
}

void SoundTrackEncoder::endSegment() {
  const TrackSegment& segment = segments_[segment_];
  sourceDone_ += segment.frames;
  if (shelf_ != nullptr)
    shelf_->put(std::move(decoder_), static_cast<double>(segment.end()) / track_.SampleRate());
  decoder_.reset();
  ++segment_;
}

MediaError SoundTrackEncoder::feed(const AVFrame& frame, std::int64_t skip, std::int64_t count) {
  if (resampler_ == nullptr) {
    AVChannelLayout layout{};
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
      av_channel_layout_default(&layout, frame.ch_layout.nb_channels);
    } else if (av_channel_layout_copy(&layout, &frame.ch_layout) < 0) {
      return MediaError::OutOfMemory;
    }
    const int made = swr_alloc_set_opts2(
        &resampler_, &encoder_->ch_layout, encoder_->sample_fmt, encoder_->sample_rate, &layout,
        static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&layout);
    if (made < 0 || swr_init(resampler_) < 0) return MediaError::CodecFailed;
    decodedFormat_ = frame.format;
    decodedChannels_ = frame.ch_layout.nb_channels;
  } else if (frame.format != decodedFormat_ || frame.ch_layout.nb_channels != decodedChannels_) {
    // A stream that changes shape midway is not one sound.
    return MediaError::CodecFailed;
  }
  const auto format = static_cast<AVSampleFormat>(frame.format);
  const int bytes = av_get_bytes_per_sample(format);
  const bool planar = av_sample_fmt_is_planar(format) != 0;
  const int planes = planar ? frame.ch_layout.nb_channels : 1;
  const std::int64_t offset = skip * bytes * (planar ? 1 : frame.ch_layout.nb_channels);
  std::vector<const uint8_t*> input(static_cast<std::size_t>(planes));
  for (int p = 0; p < planes; ++p)
    input[static_cast<std::size_t>(p)] = frame.extended_data[p] + offset;
  return convert(input.data(), static_cast<int>(count));
}

MediaError SoundTrackEncoder::pushSourceSilence(std::int64_t sourceFrames) {
  if (resampler_ != nullptr) {
    return swr_inject_silence(resampler_, static_cast<int>(sourceFrames)) < 0
               ? MediaError::CodecFailed
               : MediaError::None;
  }
  const std::int64_t done = sourceDone_ + next_ - segments_[segment_].start;
  return pushSilence(outputAt(done + sourceFrames) - outputAt(done));
}

MediaError SoundTrackEncoder::convert(const uint8_t** input, int count) {
  const int channels = encoder_->ch_layout.nb_channels;
  SampleBuffer output(encoder_->sample_fmt, channels);
  for (;;) {
    const int capacity = swr_get_out_samples(resampler_, count);
    if (capacity < 0) return MediaError::CodecFailed;
    if (capacity == 0) return MediaError::None;
    if (!output.reserve(capacity)) return MediaError::OutOfMemory;
    const int got = swr_convert(resampler_, output.planes(), capacity, input, count);
    if (got < 0) return MediaError::CodecFailed;
    if (got > 0 &&
        av_audio_fifo_write(fifo_, reinterpret_cast<void**>(output.planes()), got) != got)
      return MediaError::OutOfMemory;
    // A flush runs until the resampler is empty; input goes in once.
    if (input != nullptr || got == 0) return MediaError::None;
  }
}

MediaError SoundTrackEncoder::pushSilence(std::int64_t samples) {
  const int channels = encoder_->ch_layout.nb_channels;
  SampleBuffer silence(encoder_->sample_fmt, channels);
  const int chunk = static_cast<int>(std::min<std::int64_t>(samples, blockSize_));
  if (chunk <= 0) return MediaError::None;
  if (!silence.reserve(chunk)) return MediaError::OutOfMemory;
  av_samples_set_silence(silence.planes(), 0, chunk, channels, encoder_->sample_fmt);
  for (std::int64_t left = samples; left > 0;) {
    const int take = static_cast<int>(std::min<std::int64_t>(left, chunk));
    if (av_audio_fifo_write(fifo_, reinterpret_cast<void**>(silence.planes()), take) != take)
      return MediaError::OutOfMemory;
    left -= take;
  }
  return MediaError::None;
}

MediaError SoundTrackEncoder::encode(AVFrame* frame) {
  if (avcodec_send_frame(encoder_, frame) < 0) return MediaError::CodecFailed;
  for (;;) {
    const int received = avcodec_receive_packet(encoder_, packet_);
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return MediaError::None;
    if (received < 0) return MediaError::CodecFailed;
    packet_->stream_index = stream_->index;
    if (const MediaError error = file_.write(packet_, encoder_->time_base);
        error != MediaError::None)
      return error;
  }
}

MediaError SoundTrackEncoder::finish() { return encode(nullptr); }

}  // namespace platform
