#pragma once

#include "platform/media/SoundReader.h"

#include <filesystem>
#include <memory>

namespace platform {

// The reader of a source with exact frames (a track's sndfile segments): a
// WAV, AIFF/AIFC or SD2 file whose integer or float samples libsndfile reads,
// or a WAV or AIFF/AIFC whose compressed samples FFmpeg decodes
// (DecodedSoundReader). nullptr otherwise; damaged, when given, tells whether
// the file looks like one of those but does not open as one (truncated,
// corrupt, or compressed samples that cannot be decoded exactly).
std::unique_ptr<SoundReader> openExactSoundReader(const std::filesystem::path& path,
                                                  bool* damaged = nullptr);

}  // namespace platform
