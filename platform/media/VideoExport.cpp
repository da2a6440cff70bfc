#include "platform/media/VideoExport.h"

#include "platform/media/MuxedFile.h"
#include "platform/media/PictureTrackEncoder.h"
#include "platform/media/SoundTrackEncoder.h"

#include <algorithm>
#include <cmath>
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

// Whether the sound track is the same one stretch of the same source as the
// picture track, so that it can be cut where the pictures are.
bool soundMatchesPictures(const MovieTrack& pictures, const MovieTrack& sound) {
  if (pictures.segments().size() != 1 || sound.segments().size() != 1) return false;
  const TrackSegment& picture = pictures.segments().front();
  const TrackSegment& soundSegment = sound.segments().front();
  if (picture.source != soundSegment.source) return false;
  const auto seconds = [](std::int64_t units, int rate) {
    return static_cast<double>(units) / rate;
  };
  const double slack = 1.0 / pictures.TimeScale() + 1.0 / sound.SampleRate();
  return std::abs(seconds(picture.start, pictures.TimeScale()) -
                  seconds(soundSegment.start, sound.SampleRate())) <= slack &&
         std::abs(seconds(picture.end(), pictures.TimeScale()) -
                  seconds(soundSegment.end(), sound.SampleRate())) <= slack;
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
  // The sound is cut where the pictures are, which may lie up to half a
  // frame either side of the part's times.
  const bool soundFollows = sound && soundMatchesPictures(*pictureTrack, *soundTrack);
  if (const MediaError error = file.begin(); error != MediaError::None) return error;

  constexpr double kDone = std::numeric_limits<double>::infinity();
  const double total = pictures->seconds() + (sound ? sound->seconds() : 0.0);
  for (;;) {
    if (soundFollows) sound->follow(pictures->sourceSpan());
    const double pictureAt = pictures->finished() ? kDone : pictures->doneSeconds();
    const double soundAt = !sound || sound->finished() ? kDone : sound->doneSeconds();
    if (pictureAt == kDone && soundAt == kDone) break;
    // The stream that is behind goes next, so the muxer interleaves them;
    // sound that waits for the pictures to go further lets them.
    const MediaError error =
        pictureAt <= soundAt || sound->waiting() ? pictures->step() : sound->step();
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
