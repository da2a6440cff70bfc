#include "platform/media/PlayingLength.h"

#include <algorithm>

namespace platform {
namespace {

bool playsMedia(const AVStream& stream) {
  const AVMediaType type = stream.codecpar->codec_type;
  return (type == AVMEDIA_TYPE_AUDIO || type == AVMEDIA_TYPE_VIDEO) &&
         !(stream.disposition & AV_DISPOSITION_ATTACHED_PIC);
}

}  // namespace

double playingSeconds(const AVFormatContext& context) {
  const double fileStart = context.start_time != AV_NOPTS_VALUE
                               ? static_cast<double>(context.start_time) / AV_TIME_BASE
                               : 0.0;
  double longest = 0;
  bool media = false;
  bool everyLengthKnown = true;
  for (unsigned i = 0; i < context.nb_streams; ++i) {
    const AVStream& stream = *context.streams[i];
    if (!playsMedia(stream)) continue;
    media = true;
    if (stream.duration == AV_NOPTS_VALUE || stream.duration < 0) {
      everyLengthKnown = false;
      continue;
    }
    const double start =
        stream.start_time != AV_NOPTS_VALUE ? stream.start_time * av_q2d(stream.time_base) : 0;
    longest = std::max(longest, start - fileStart + stream.duration * av_q2d(stream.time_base));
  }
  if (context.duration == AV_NOPTS_VALUE || context.duration <= 0) return longest;
  const double claimed = static_cast<double>(context.duration) / AV_TIME_BASE;
  return media && everyLengthKnown ? std::min(claimed, longest) : claimed;
}

}  // namespace platform
