#include "platform/media/RenderedSource.h"

namespace platform {

SoundSourceKey soundSourceKey(const TrackSegment& segment) {
  return {segment.source.string(), segment.kind, segment.sourceStream};
}

}  // namespace platform
