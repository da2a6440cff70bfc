#pragma once

#include "platform/media/VideoContainer.h"

namespace platform {

// Whether this system's FFmpeg libraries hold the muxer and the encoders a
// container needs: libx264 and AAC for QuickTime, MPEG-4 and M4V; dvvideo and
// 16-bit PCM for DV. FFmpeg builds without libx264 exist (it is GPL), so this
// is asked rather than assumed.
bool canExportVideo(VideoContainer container);

// Whether every container can be written: what the video cutter needs to run.
bool videoExportAvailable();

// Keeps FFmpeg's notes on its own work (encoder settings, guessed durations)
// out of the program's error output; its errors still show.
void quietMediaLibraries();

}  // namespace platform
