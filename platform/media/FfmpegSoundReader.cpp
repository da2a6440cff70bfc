#include "platform/media/FfmpegSoundReader.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace platform {

std::unique_ptr<FfmpegSoundReader> FfmpegSoundReader::open(const std::filesystem::path& path,
                                                           int stream) {
  auto input = FfmpegInput::open(path);
  if (!input) return nullptr;
  std::unique_ptr<FfmpegSoundReader> reader(new FfmpegSoundReader());
  if (!reader->setUp(std::move(input), stream)) return nullptr;
  return reader;
}

bool FfmpegSoundReader::setUp(std::unique_ptr<FfmpegInput> input, int stream) {
  input_ = std::move(input);
  AVFormatContext* context = input_->context();
  if (stream < 0 || stream >= static_cast<int>(context->nb_streams)) return false;
  const AVStream* avStream = context->streams[stream];
  const AVCodecParameters* parameters = avStream->codecpar;
  if (parameters->codec_type != AVMEDIA_TYPE_AUDIO) return false;
  const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
  if (!codec) return false;
  decoder_ = avcodec_alloc_context3(codec);
  if (!decoder_ || avcodec_parameters_to_context(decoder_, parameters) < 0 ||
      avcodec_open2(decoder_, codec, nullptr) < 0)
    return false;
  if (decoder_->sample_rate <= 0 || decoder_->ch_layout.nb_channels <= 0) return false;
  stream_ = stream;
  // Everything else in the file is skipped by the demuxer.
  for (unsigned i = 0; i < context->nb_streams; ++i)
    if (static_cast<int>(i) != stream) context->streams[i]->discard = AVDISCARD_ALL;

  format_.sampleRate = decoder_->sample_rate;
  format_.channels = decoder_->ch_layout.nb_channels;
  format_.kind = SampleKind::Compressed;
  const double seconds = avStream->duration != AV_NOPTS_VALUE
                             ? avStream->duration * av_q2d(avStream->time_base)
                             : static_cast<double>(context->duration) / AV_TIME_BASE;
  frames_ = seconds > 0 ? static_cast<std::int64_t>(seconds * format_.sampleRate + 0.5) : 0;

  packet_ = av_packet_alloc();
  frame_ = av_frame_alloc();
  return packet_ && frame_;
}

FfmpegSoundReader::~FfmpegSoundReader() {
  av_frame_free(&frame_);
  av_packet_free(&packet_);
  swr_free(&converter_);
  avcodec_free_context(&decoder_);
}

bool FfmpegSoundReader::seek(std::int64_t frame) {
  if (frame != 0) return false;
  input_->armDeadline();
  if (av_seek_frame(input_->context(), stream_, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
  avcodec_flush_buffers(decoder_);
  pending_.clear();
  pendingPos_ = 0;
  draining_ = ended_ = failed_ = false;
  return true;
}

std::int64_t FfmpegSoundReader::readFloat(float* samples, std::int64_t frames) {
  const auto channels = static_cast<std::size_t>(format_.channels);
  std::int64_t done = 0;
  input_->armDeadline();
  while (done < frames) {
    if (pendingPos_ < pending_.size()) {
      const std::size_t available = (pending_.size() - pendingPos_) / channels;
      const std::size_t take = std::min<std::size_t>(available, frames - done);
      std::memcpy(samples + done * channels, pending_.data() + pendingPos_,
                  take * channels * sizeof(float));
      pendingPos_ += take * channels;
      done += static_cast<std::int64_t>(take);
      continue;
    }
    if (!decodeNext()) break;
  }
  return failed_ && done == 0 ? -1 : done;
}

bool FfmpegSoundReader::decodeNext() {
  while (!ended_ && !failed_) {
    const int received = avcodec_receive_frame(decoder_, frame_);
    if (received == 0) {
      const bool converted = convert(*frame_);
      av_frame_unref(frame_);
      if (!converted) failed_ = true;
      return converted;
    }
    if (received == AVERROR_EOF) {
      ended_ = true;
    } else if (received != AVERROR(EAGAIN) || draining_) {
      failed_ = true;
    } else {
      const int read = av_read_frame(input_->context(), packet_);
      if (read == AVERROR_EOF) {
        draining_ = true;
        if (avcodec_send_packet(decoder_, nullptr) < 0) failed_ = true;
      } else if (read < 0) {
        failed_ = true;
      } else {
        // A damaged packet is dropped, as players do; the stream goes on.
        if (packet_->stream_index == stream_) avcodec_send_packet(decoder_, packet_);
        av_packet_unref(packet_);
      }
    }
  }
  return false;
}

bool FfmpegSoundReader::convert(const AVFrame& frame) {
  // A stream that changes shape midway is not one sound.
  if (frame.sample_rate != format_.sampleRate || frame.ch_layout.nb_channels != format_.channels ||
      (converter_ && frame.format != decodedFormat_))
    return false;
  if (!converter_) {
    decodedFormat_ = frame.format;
    AVChannelLayout layout{};
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
      av_channel_layout_default(&layout, format_.channels);
    } else if (av_channel_layout_copy(&layout, &frame.ch_layout) < 0) {
      return false;
    }
    const int made = swr_alloc_set_opts2(&converter_, &layout, AV_SAMPLE_FMT_FLT, frame.sample_rate,
                                         &layout, static_cast<AVSampleFormat>(frame.format),
                                         frame.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&layout);
    if (made < 0 || swr_init(converter_) < 0) return false;
  }
  pending_.resize(static_cast<std::size_t>(frame.nb_samples) * format_.channels);
  auto* out = reinterpret_cast<uint8_t*>(pending_.data());
  const int got = swr_convert(converter_, &out, frame.nb_samples,
                              const_cast<const uint8_t**>(frame.extended_data), frame.nb_samples);
  if (got < 0) return false;
  pending_.resize(static_cast<std::size_t>(got) * format_.channels);
  pendingPos_ = 0;
  return true;
}

}  // namespace platform
