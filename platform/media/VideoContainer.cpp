#include "platform/media/VideoContainer.h"

namespace platform {

std::optional<VideoContainer> videoContainerFor(std::string_view subtype) {
  if (subtype == "MooV") return VideoContainer::QuickTime;
  if (subtype == "mpg4") return VideoContainer::Mpeg4;
  // The Mac pads a three-character code with a space.
  if (subtype == "M4V" || subtype == "M4V ") return VideoContainer::M4v;
  if (subtype == "dvc!") return VideoContainer::DvStream;
  return std::nullopt;
}

const char* muxerName(VideoContainer container) {
  switch (container) {
    case VideoContainer::QuickTime:
      return "mov";
    case VideoContainer::Mpeg4:
      return "mp4";
    case VideoContainer::M4v:
      return "ipod";
    case VideoContainer::DvStream:
      break;
  }
  return "dv";
}

bool isDv(VideoContainer container) { return container == VideoContainer::DvStream; }

}  // namespace platform
