#pragma once

#include "platform/media/Movie.h"

#include <filesystem>
#include <memory>

namespace platform {

// A movie that can be cut and assembled. Its sound tracks are edit lists over
// source files: inserting a segment records which frames of which source it
// plays, and saving writes that list, never a copy of the media.
class EditableMovie : public Movie {
 public:
  // A media file opened for editing, or nullptr. Only sources with exact
  // frames and seeking open: WAV and AIFF/AIFC (PCM, float, or compressed
  // samples FFmpeg decodes in blocks) and SD2. MP3, AAC, FLAC, Ogg and video
  // files open as a Movie but not here.
  static std::unique_ptr<EditableMovie> openEditable(const std::filesystem::path& path);
  // A video file (any container FfmpegInput admits) opened for editing: its
  // picture and sound streams as timed tracks that each span the movie's
  // length (TimedTracks.h); nullptr when it has neither.
  static std::unique_ptr<EditableMovie> openEditableVideo(const std::filesystem::path& path);
  // A new empty movie saved at path at once. An existing file there is
  // replaced only when it is itself a saved movie; otherwise nullptr.
  static std::unique_ptr<EditableMovie> createMovie(const std::filesystem::path& path);
  // A new empty movie held only in memory, for a part exported straight from
  // its source; CommitChanges refuses it.
  static std::unique_ptr<EditableMovie> newMovie();
  // A saved movie opened for reading; nullptr when the file is no saved movie,
  // or a source it names is gone or no longer holds the frames it plays.
  static std::unique_ptr<Movie> openAsMovie(const std::filesystem::path& path);

  // A new empty sound track at the end; it takes the shape of the first
  // segment inserted into it.
  MovieTrack* NewSoundTrack();
  // The track at index (counted from 1 over all tracks) when it is a sound track.
  MovieTrack* SoundTrack(int index);
  // A new empty picture track at the end, exported at width x height; its
  // positions count frameRate units a second, which must be the TimeScale()
  // of the movies its segments come from. nullptr for a size outside 1 to
  // kLargestPicture or a rate below 1.
  MovieTrack* NewVideoTrack(int width, int height, double frameRate);
  // The track at index when it is a picture track.
  MovieTrack* VideoTrack(int index);
  // Saves the movie to its file, atomically. False when that fails, and for a
  // movie opened over a media file, which is never overwritten.
  bool CommitChanges();

 private:
  EditableMovie() = default;

  std::filesystem::path file_;  // empty for a movie opened over a media file
};

}  // namespace platform
