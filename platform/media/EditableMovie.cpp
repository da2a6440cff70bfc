#include "platform/media/EditableMovie.h"

#include "platform/media/EditListFile.h"
#include "platform/media/ExactSoundReader.h"
#include "platform/media/TimedTracks.h"

#include <cmath>
#include <system_error>

namespace platform {
namespace {

// A saved movie plays only what its sources still hold, in the saved shape.
bool sourcesStillMatch(const EditListFile::Tracks& tracks) {
  for (const auto& track : tracks) {
    for (const TrackSegment& segment : track->segments()) {
      if (track->timed()) {
        if (!timedSourceMatches(segment, *track)) return false;
        continue;
      }
      const auto reader = openExactSoundReader(segment.source);
      if (!reader || !reader->format().sameShape(track->format()) ||
          segment.end() > reader->frames())
        return false;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<EditableMovie> EditableMovie::openEditable(const std::filesystem::path& path) {
  auto track = exactSoundTrack(path);
  if (!track) return nullptr;
  std::unique_ptr<EditableMovie> movie(new EditableMovie());
  movie->tracks_.push_back(std::move(track));
  return movie;
}

std::unique_ptr<EditableMovie> EditableMovie::openEditableVideo(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return nullptr;
  auto tracks = timedTracks(absolute);
  if (tracks.empty()) return nullptr;
  std::unique_ptr<EditableMovie> movie(new EditableMovie());
  movie->tracks_ = std::move(tracks);
  return movie;
}

std::unique_ptr<EditableMovie> EditableMovie::createMovie(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(path, error)) &&
      !EditListFile::isEditList(path))
    return nullptr;
  std::unique_ptr<EditableMovie> movie(new EditableMovie());
  movie->file_ = path;
  if (!movie->CommitChanges()) return nullptr;
  return movie;
}

std::unique_ptr<EditableMovie> EditableMovie::newMovie() {
  return std::unique_ptr<EditableMovie>(new EditableMovie());
}

std::unique_ptr<Movie> EditableMovie::openAsMovie(const std::filesystem::path& path) {
  auto tracks = EditListFile::load(path);
  if (!tracks || !sourcesStillMatch(*tracks)) return nullptr;
  return fromTracks(std::move(*tracks));
}

MovieTrack* EditableMovie::NewSoundTrack() {
  tracks_.push_back(std::make_unique<MovieTrack>(SoundFormat{}));
  return tracks_.back().get();
}

MovieTrack* EditableMovie::SoundTrack(int index) {
  if (index < 1 || index > TrackCount()) return nullptr;
  MovieTrack* track = tracks_[static_cast<std::size_t>(index - 1)].get();
  return track->isSound() ? track : nullptr;
}

MovieTrack* EditableMovie::NewVideoTrack(int width, int height, double frameRate) {
  if (width < 1 || height < 1 || width > kLargestPicture || height > kLargestPicture ||
      !(frameRate >= 1) || frameRate > 1e9)
    return nullptr;
  tracks_.push_back(MovieTrack::picture(width, height, static_cast<int>(std::lround(frameRate))));
  return tracks_.back().get();
}

MovieTrack* EditableMovie::VideoTrack(int index) {
  if (index < 1 || index > TrackCount()) return nullptr;
  MovieTrack* track = tracks_[static_cast<std::size_t>(index - 1)].get();
  return track->isVideo() ? track : nullptr;
}

bool EditableMovie::CommitChanges() {
  if (file_.empty()) return false;
  return EditListFile::save(file_, tracks_) == MediaError::None;
}

}  // namespace platform
