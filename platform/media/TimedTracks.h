#pragma once

#include "platform/media/MediaBounds.h"
#include "platform/media/MovieTrack.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace platform {

// The tracks of a file opened for video editing through FFmpeg: one timed
// picture track per picture stream and one timed sound track per sound
// stream, each one segment spanning the movie's whole length, so that every
// track can be cut at any time of the movie; subtitle and data streams become
// tracks that only describe themselves. Empty when the file does not open as
// hostile input (FfmpegInput), has neither pictures nor sound, has no length,
// has a picture stream without a picture, or has a stream or a length its
// header lies about (MediaBounds). The length is what the streams hold
// (playingSeconds).
std::vector<std::unique_ptr<MovieTrack>> timedTracks(const std::filesystem::path& absolutePath);

// Whether the source of a timed track's segment still opens and still holds
// a stream of the track's kind at the segment's stream index (sound of the
// track's shape).
bool timedSourceMatches(const TrackSegment& segment, const MovieTrack& track);

constexpr int kLargestPicture = MediaBounds::kLargestSide;

}  // namespace platform
