#include "platform/media/VideoSupport.h"

#include "platform/media/VideoCodecs.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace platform {

bool canExportVideo(VideoContainer container) {
  if (av_guess_format(muxerName(container), nullptr, nullptr) == nullptr) return false;
  return pictureEncoderFor(container) != nullptr && soundEncoderFor(container) != nullptr;
}

void quietMediaLibraries() { av_log_set_level(AV_LOG_ERROR); }

bool videoExportAvailable() {
  for (const VideoContainer container : {VideoContainer::QuickTime, VideoContainer::Mpeg4,
                                         VideoContainer::M4v, VideoContainer::DvStream}) {
    if (!canExportVideo(container)) return false;
  }
  return true;
}

}  // namespace platform
