#pragma once

namespace cutter::video {

// The file types the open dialog and drops name (video/avi, video/quicktime,
// video/mpeg, video/mp4, Video/DV) and the marker sets' text/tab-separated-
// values; start-up registers them once, before App exists. Mac types and
// creators are kept for the record only.
void registerVideoFileTypes();

// The five video types, as the open dialog and the drop acceptance name them.
inline constexpr const char* kVideoTypes =
    "video/avi;video/quicktime;video/mpeg;video/mp4;video/DV";

}  // namespace cutter::video
