#pragma once

extern "C" {
#include <libavformat/avformat.h>
}

namespace platform {

// Seconds a file opened by FFmpeg plays, from its start to the end of its
// longest sound or picture stream. The container's own claim counts only as
// far as the streams reach, when each of them tells its length: a header can
// promise far more than the streams hold. 0 when nothing tells a length.
double playingSeconds(const AVFormatContext& context);

}  // namespace platform
