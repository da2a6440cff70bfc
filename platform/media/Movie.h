#pragma once

#include "platform/media/MovieTrack.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace platform {

// A media file opened read-only: its tracks and its length.
class Movie {
 public:
  // nullptr when the file does not open as a movie: missing, empty, not media,
  // corrupt, truncated or misnamed. WAV, AIFF/AIFC and SD2 open with exact
  // frames (ExactSoundReader.h); other audio and video files through FFmpeg.
  static std::unique_ptr<Movie> open(const std::filesystem::path& path);
  virtual ~Movie() = default;

  // Seconds; for exact sound tracks their frames divided by their rate.
  double Duration() const;
  int TrackCount() const { return static_cast<int>(tracks_.size()); }
  // Counted from 1; nullptr outside 1..TrackCount().
  const MovieTrack* Track(int index) const;

  // Time units a second of the picture tracks of movies opened for video
  // editing; new picture tracks are made with it.
  static constexpr int kTimeScale = 90000;
  int TimeScale() const { return kTimeScale; }
  // The picture size of the first picture track of a movie opened for video
  // editing; 0 without one.
  int BaseMovieWidth() const;
  int BaseMovieHeight() const;

 protected:
  Movie() = default;
  explicit Movie(std::vector<std::unique_ptr<MovieTrack>> tracks) : tracks_(std::move(tracks)) {}
  static std::unique_ptr<Movie> fromTracks(std::vector<std::unique_ptr<MovieTrack>> tracks) {
    return std::unique_ptr<Movie>(new Movie(std::move(tracks)));
  }
  // WAV, AIFF/AIFC and SD2 sources only: the one exact sound track, or nullptr.
  static std::unique_ptr<MovieTrack> exactSoundTrack(const std::filesystem::path& path,
                                                     bool* damaged = nullptr);

  std::vector<std::unique_ptr<MovieTrack>> tracks_;
};

}  // namespace platform
