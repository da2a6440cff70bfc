#pragma once

#include <cstdint>
#include <filesystem>

namespace platform {

// How a source file is read: with exact frames (WAV, AIFF/AIFC and SD2,
// ExactSoundReader.h), or as one stream of a file FFmpeg demuxes.
enum class SourceKind { Sndfile, Ffmpeg };

// A stretch of one source track, in the source's sample frames. Movies hold
// these instead of copies of the media, so a part is read once, from the source.
struct TrackSegment {
  std::filesystem::path source;
  SourceKind kind = SourceKind::Sndfile;
  int sourceStream = 0;  // the demuxer's stream index for FFmpeg sources; 0 for libsndfile
  std::int64_t start = 0;
  std::int64_t frames = 0;

  std::int64_t end() const { return start + frames; }
  bool continues(const TrackSegment& next) const {
    return source == next.source && kind == next.kind && sourceStream == next.sourceStream &&
           end() == next.start;
  }
};

}  // namespace platform
