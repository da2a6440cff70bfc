#pragma once

#include <optional>
#include <string_view>

namespace platform {

// The movie files the video exporter writes, named by the QuickTime exporter
// subtypes that stand for them. QuickTime, MPEG-4 and M4V hold H.264 pictures
// (libx264) with AAC sound; a DV stream holds DV pictures (dvvideo) with
// 48 kHz stereo 16-bit PCM.
enum class VideoContainer { QuickTime, Mpeg4, M4v, DvStream };

// "MooV", "mpg4", "M4V" (also padded to "M4V ") and "dvc!"; nullopt for any
// other subtype.
std::optional<VideoContainer> videoContainerFor(std::string_view subtype);

// FFmpeg's muxer for the container: "mov", "mp4", "ipod" or "dv".
const char* muxerName(VideoContainer container);

bool isDv(VideoContainer container);

}  // namespace platform
