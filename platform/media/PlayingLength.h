#pragma once

namespace platform {

class FfmpegInput;

// Seconds a file opened by FFmpeg plays, from its start to the end of its
// longest sound or picture stream. The container's own claim counts only as
// far as the streams reach, when each of them tells its length: a header can
// promise far more than the streams hold. Where a stream does not tell its
// length (Matroska, WebM), the file's last packets do: the input is read near
// its end and left back at its start. 0 when nothing tells a length.
double playingSeconds(FfmpegInput& input);

}  // namespace platform
