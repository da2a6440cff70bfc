#pragma once

extern "C" {
#include <libavformat/avformat.h>
}

namespace platform {

class FfmpegInput;

// Seconds a file opened by FFmpeg plays, from its start to the end of its
// longest sound or picture stream. The container's own claim counts only as
// far as the streams reach, when each of them tells its length: a header can
// promise far more than the streams hold. Where a stream does not tell its
// length (Matroska, WebM), the file's last packets do: the input is read near
// its end and left back at its start; so do they where the index lists packets
// past what the headers claim (an MP4 understating its durations). 0 when
// nothing tells a length.
double playingSeconds(FfmpegInput& input);

// Seconds one stream of such a file plays: its own length where it tells one
// that its index does not overrun, else the file's.
double streamPlayingSeconds(AVStream& stream, double fileSeconds);

}  // namespace platform
