#include "platform/media/Resampler.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace platform {

std::unique_ptr<Resampler> Resampler::create(int inRate, int inChannels, int outRate,
                                             int outChannels) {
  if (inRate <= 0 || outRate <= 0 || inChannels <= 0 || outChannels <= 0) return nullptr;
  AVChannelLayout inLayout{};
  AVChannelLayout outLayout{};
  av_channel_layout_default(&inLayout, inChannels);
  av_channel_layout_default(&outLayout, outChannels);
  SwrContext* context = nullptr;
  const int made = swr_alloc_set_opts2(&context, &outLayout, AV_SAMPLE_FMT_FLT, outRate, &inLayout,
                                       AV_SAMPLE_FMT_FLT, inRate, 0, nullptr);
  av_channel_layout_uninit(&inLayout);
  av_channel_layout_uninit(&outLayout);
  std::unique_ptr<Resampler> resampler(made >= 0 ? new Resampler(context, outChannels) : nullptr);
  if (!resampler) {
    swr_free(&context);
    return nullptr;
  }
  // Left to itself libswresample treats mono as a centre channel and lowers it
  // by 3 dB on the way to stereo; a mono recording belongs on both sides whole.
  if (inChannels == 1) {
    const std::vector<double> everyChannel(static_cast<std::size_t>(outChannels), 1.0);
    if (swr_set_matrix(context, everyChannel.data(), 1) < 0) return nullptr;
  }
  // More channels than wanted: the standard downmix (centre and surrounds at
  // -3 dB, LFE left out). libswresample scales that matrix down so that no
  // sum can clip only for integer output; float output must ask for it.
  if (inChannels > outChannels && av_opt_set_double(context, "rematrix_maxval", 1.0, 0) < 0)
    return nullptr;
  if (swr_init(context) < 0) return nullptr;
  return resampler;
}

Resampler::~Resampler() { swr_free(&context_); }

bool Resampler::run(const float* in, int frames, std::vector<std::int16_t>& out) {
  const int room = swr_get_out_samples(context_, frames);
  if (room < 0) return false;
  const std::size_t width = static_cast<std::size_t>(outChannels_);
  filtered_.resize(static_cast<std::size_t>(room) * width);
  auto* target = reinterpret_cast<uint8_t*>(filtered_.data());
  const auto* source = reinterpret_cast<const uint8_t*>(in);
  const int got = swr_convert(context_, &target, room, in ? &source : nullptr, frames);
  if (got < 0) return false;
  // Rounded and clipped here, the same for every sample whatever stretch of
  // the stream it came in: what the filter overshoots stays at full scale.
  out.resize(static_cast<std::size_t>(got) * width);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float scaled = std::clamp(filtered_[i] * 32768.0f, -32768.0f, 32767.0f);
    out[i] = static_cast<std::int16_t>(std::lrint(scaled));
  }
  return true;
}

bool Resampler::convert(const float* in, int frames, std::vector<std::int16_t>& out) {
  return run(in, frames, out);
}

bool Resampler::flush(std::vector<std::int16_t>& out) { return run(nullptr, 0, out); }

}  // namespace platform
