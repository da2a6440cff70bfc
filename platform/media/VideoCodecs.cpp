#include "platform/media/VideoCodecs.h"

#include <cmath>

namespace platform {
namespace {

constexpr double kSlowestRate = 1;
constexpr double kFastestRate = 240;
// A variable rate's pictures lie on a grid no finer than a millisecond's.
constexpr double kFastestGridRate = 1000;
// Stored rates drift from their nominal value (millisecond time bases,
// uneven timestamps); within this share a rate counts as a multiple.
constexpr double kMultipleTolerance = 0.005;

constexpr DvFrame kPal{720, 576, AV_PIX_FMT_YUV420P, {25, 1}, {16, 15}, {64, 45}};
constexpr DvFrame kNtsc{720, 480, AV_PIX_FMT_YUV411P, {30000, 1001}, {8, 9}, {32, 27}};

bool usable(AVRational rate) {
  if (rate.num <= 0 || rate.den <= 0) return false;
  const double fps = av_q2d(rate);
  return fps >= kSlowestRate && fps <= kFastestRate;
}

bool wholeMultipleOf(double fps, AVRational rate) {
  const double times = fps / av_q2d(rate);
  const double whole = std::round(times);
  return whole >= 1 && std::fabs(times - whole) <= whole * kMultipleTolerance;
}

}  // namespace

const AVCodec* pictureEncoderFor(VideoContainer container) {
  return isDv(container) ? avcodec_find_encoder(AV_CODEC_ID_DVVIDEO)
                         : avcodec_find_encoder_by_name("libx264");
}

const AVCodec* soundEncoderFor(VideoContainer container) {
  return avcodec_find_encoder(isDv(container) ? AV_CODEC_ID_PCM_S16LE : AV_CODEC_ID_AAC);
}

DvFrame dvFrameFor(AVRational sourceRate) {
  const double fps = av_q2d(sourceRate);
  // Keeping every n-th picture beats the nearest rate's uneven drops.
  for (const DvFrame& frame : {kPal, kNtsc})
    if (wholeMultipleOf(fps, frame.rate)) return frame;
  return std::fabs(fps - av_q2d(kNtsc.rate)) < std::fabs(fps - av_q2d(kPal.rate)) ? kNtsc : kPal;
}

AVRational frameRateOf(const AVStream& stream) {
  for (const AVRational rate : {stream.avg_frame_rate, stream.r_frame_rate})
    if (usable(rate)) return rate;
  return {25, 1};
}

AVRational pictureGridRateOf(const AVStream& stream) {
  const AVRational average = frameRateOf(stream);
  const AVRational base = stream.r_frame_rate;
  const bool baseIsReal = base.num > 0 && base.den > 0 && av_q2d(base) <= kFastestGridRate;
  return baseIsReal && av_cmp_q(base, average) > 0 ? base : average;
}

}  // namespace platform
