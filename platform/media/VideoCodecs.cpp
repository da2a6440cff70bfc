#include "platform/media/VideoCodecs.h"

#include <cmath>

namespace platform {
namespace {

constexpr double kSlowestRate = 1;
constexpr double kFastestRate = 240;

bool usable(AVRational rate) {
  if (rate.num <= 0 || rate.den <= 0) return false;
  const double fps = av_q2d(rate);
  return fps >= kSlowestRate && fps <= kFastestRate;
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
  static constexpr DvFrame kPal{720, 576, AV_PIX_FMT_YUV420P, {25, 1}, {16, 15}, {64, 45}};
  static constexpr DvFrame kNtsc{720, 480, AV_PIX_FMT_YUV411P, {30000, 1001}, {8, 9}, {32, 27}};
  const double fps = av_q2d(sourceRate);
  return std::fabs(fps - av_q2d(kNtsc.rate)) < std::fabs(fps - av_q2d(kPal.rate)) ? kNtsc : kPal;
}

AVRational frameRateOf(const AVStream& stream) {
  for (const AVRational rate : {stream.avg_frame_rate, stream.r_frame_rate})
    if (usable(rate)) return rate;
  return {25, 1};
}

}  // namespace platform
