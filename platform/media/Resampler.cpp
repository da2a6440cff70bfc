#include "platform/media/Resampler.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace platform {
namespace {

// Every sample is scaled, clipped and rounded to the nearest integer, ties
// to even; not a number is silence. Eight at a time where the processor
// can, the same values either way.
std::int16_t toShort(float sample) {
  // Adding and taking away 1.5 * 2^23 rounds a float of this range as lrint does.
  constexpr float kRounder = 12582912.0f;
  const float scaled = sample == sample ? sample * 32768.0f : 0.0f;
  const float clipped = std::clamp(scaled, -32768.0f, 32767.0f);
  return static_cast<std::int16_t>((clipped + kRounder) - kRounder);
}

void toShorts(const float* in, std::int16_t* out, std::size_t count) {
  std::size_t i = 0;
#ifdef __SSE2__
  const __m128 scale = _mm_set1_ps(32768.0f);
  const __m128 lowest = _mm_set1_ps(-32768.0f);
  const __m128 highest = _mm_set1_ps(32767.0f);
  for (; i + 8 <= count; i += 8) {
    __m128i halves[2];
    for (int h = 0; h < 2; ++h) {
      const __m128 sample = _mm_loadu_ps(in + i + 4 * h);
      const __m128 number = _mm_and_ps(sample, _mm_cmpord_ps(sample, sample));
      const __m128 clipped = _mm_min_ps(_mm_max_ps(_mm_mul_ps(number, scale), lowest), highest);
      halves[h] = _mm_cvtps_epi32(clipped);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(halves[0], halves[1]));
  }
#endif
  for (; i < count; ++i) out[i] = toShort(in[i]);
}

}  // namespace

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
  std::unique_ptr<Resampler> resampler(made >= 0 ? new Resampler(context, inChannels, outChannels)
                                                 : nullptr);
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
  const std::size_t at = out.size();
  const std::size_t count = static_cast<std::size_t>(got) * width;
  out.resize(at + count);
  toShorts(filtered_.data(), out.data() + at, count);
  return true;
}

bool Resampler::convert(const float* in, std::int64_t frames, std::vector<std::int16_t>& out) {
  // A few thousand frames at a time: the filter's buffers for them stay in
  // the processor's cache instead of being allocated and touched anew.
  constexpr std::int64_t kStepFrames = 4 * 1024;
  for (std::int64_t done = 0; done < frames; done += kStepFrames) {
    const auto step = static_cast<int>(std::min(kStepFrames, frames - done));
    if (!run(in + done * inChannels_, step, out)) return false;
  }
  return true;
}

bool Resampler::flush(std::vector<std::int16_t>& out) { return run(nullptr, 0, out); }

}  // namespace platform
