#include "platform/media/VideoExport.h"

#include "platform/media/MuxedFile.h"
#include "platform/media/PictureTrackEncoder.h"
#include "platform/media/SoundTrackEncoder.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace platform {
namespace {

const MovieTrack* firstTrack(const Movie& movie, bool pictures) {
  for (int i = 1; i <= movie.TrackCount(); ++i) {
    const MovieTrack* track = movie.Track(i);
    if ((pictures ? track->isVideo() : track->isSound()) && track->timed() &&
        !track->segments().empty())
      return track;
  }
  return nullptr;
}

}  // namespace

MediaError exportVideo(const Movie& movie, VideoContainer container, int fd,
                       const std::function<bool(double)>& progress, DecoderShelf* shelf,
                       PictureEncoderCarry* carry) {
  const MovieTrack* pictureTrack = firstTrack(movie, true);
  if (pictureTrack == nullptr) return MediaError::NoVideoTrack;
  const MovieTrack* soundTrack = firstTrack(movie, false);

  MuxedFile file(container, fd);
  if (file.error() != MediaError::None) return file.error();
  std::unique_ptr<PictureTrackEncoder> pictures;
  if (const MediaError error =
          PictureTrackEncoder::create(*pictureTrack, container, file, shelf, carry, &pictures);
      error != MediaError::None)
    return error;
  std::unique_ptr<SoundTrackEncoder> sound;
  if (soundTrack != nullptr) {
    if (const MediaError error =
            SoundTrackEncoder::create(*soundTrack, container, file, shelf, &sound);
        error != MediaError::None)
      return error;
    // A DV frame is written only with its sound.
    if (isDv(container)) sound->lastAtLeast(pictures->seconds());
  }
  if (const MediaError error = file.begin(); error != MediaError::None) return error;

  constexpr double kDone = std::numeric_limits<double>::infinity();
  const double total = pictures->seconds() + (sound ? sound->seconds() : 0.0);
  for (;;) {
    const double pictureAt = pictures->finished() ? kDone : pictures->doneSeconds();
    const double soundAt = !sound || sound->finished() ? kDone : sound->doneSeconds();
    if (pictureAt == kDone && soundAt == kDone) break;
    // The stream that is behind goes next, so the muxer interleaves them.
    const MediaError error = pictureAt <= soundAt ? pictures->step() : sound->step();
    if (error != MediaError::None) return error;
    // Told after every picture and block of sound, so a stop is heard at once.
    const double done = pictures->doneSeconds() + (sound ? sound->doneSeconds() : 0.0);
    if (progress && !progress(std::min(1.0, total > 0 ? done / total : 1.0)))
      return MediaError::Cancelled;
  }
  if (const MediaError error = pictures->finish(); error != MediaError::None) return error;
  if (pictures->carriedOn()) carry->keep(std::move(pictures));
  if (sound)
    if (const MediaError error = sound->finish(); error != MediaError::None) return error;
  return file.end();
}

}  // namespace platform
