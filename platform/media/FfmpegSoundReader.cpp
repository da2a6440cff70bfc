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
  decoder_ = FrameDecoder::open(*input_, stream, AVMEDIA_TYPE_AUDIO);
  if (!decoder_) return false;
  const AVCodecContext& codec = decoder_->codec();
  if (codec.sample_rate <= 0 || codec.ch_layout.nb_channels <= 0) return false;
  const AVFormatContext* context = input_->context();
  const AVStream* avStream = &decoder_->stream();

  format_.sampleRate = codec.sample_rate;
  format_.channels = codec.ch_layout.nb_channels;
  format_.kind = SampleKind::Compressed;
  const double seconds = avStream->duration != AV_NOPTS_VALUE
                             ? avStream->duration * av_q2d(avStream->time_base)
                             : static_cast<double>(context->duration) / AV_TIME_BASE;
  frames_ = seconds > 0 ? static_cast<std::int64_t>(seconds * format_.sampleRate + 0.5) : 0;

  frame_ = av_frame_alloc();
  return frame_ != nullptr;
}

FfmpegSoundReader::~FfmpegSoundReader() {
  av_frame_free(&frame_);
  swr_free(&converter_);
}

bool FfmpegSoundReader::seek(std::int64_t frame) {
  if (frame != 0) return false;
  input_->armDeadline();
  if (!decoder_->seek(0)) return false;
  pending_.clear();
  pendingPos_ = 0;
  failed_ = false;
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
  return (failed_ || decoder_->failed()) && done == 0 ? -1 : done;
}

bool FfmpegSoundReader::decodeNext() {
  if (failed_ || !decoder_->receive(frame_)) return false;
  const bool converted = convert(*frame_);
  av_frame_unref(frame_);
  if (!converted) failed_ = true;
  return converted;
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
